#include "services/keyboard_height_service.h"

#include "utils/preference_store.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

double keyboardSmallest(bool landscape) { return landscape ? 120 : 160; }

double keyboardLargestObserved(bool landscape, double screenHeight)
{
    return std::clamp(screenHeight * 0.72, keyboardSmallest(landscape), std::max(600.0, keyboardSmallest(landscape)));
}

double keyboardBounded(double value, double low, double high)
{
    // A lower bound above the upper one (a very short view) answers the upper one.
    return std::min(std::max(value, low), high);
}

} // namespace

KeyboardHeightService::KeyboardHeightService(AppTimer *timer, QObject *parent)
    : QObject(parent), m_timer(timer ? timer : &AppTimer::current())
{
}

KeyboardHeightService::~KeyboardHeightService()
{
    if (m_settle)
        m_timer->cancel(m_settle);
}

KeyboardHeightService &KeyboardHeightService::instance()
{
    static auto *service = new KeyboardHeightService();
    return *service;
}

QCoro::Task<void> KeyboardHeightService::init()
{
    if (m_initialized)
        co_return;
    m_initialized = true;
    if (auto *method = QGuiApplication::inputMethod())
        connect(method, &QInputMethod::keyboardRectangleChanged, this, &KeyboardHeightService::didChangeMetrics);
    const std::shared_ptr<PreferenceStore> store = PreferenceStore::shared();
    const QString error = co_await store->open();
    if (!error.isEmpty())
        co_return;
    bool ok = false;
    const double portrait = store->value(portraitKey).toDouble(&ok);
    if (ok && portrait >= 160 && portrait <= 600) {
        m_portrait = portrait;
        publish(portrait);
    }
    const double landscape = store->value(landscapeKey).toDouble(&ok);
    if (ok && landscape >= 120 && landscape <= 420)
        m_landscape = landscape;
}

void KeyboardHeightService::didChangeMetrics()
{
    const QWindow *window = QGuiApplication::focusWindow();
    if (!window && !QGuiApplication::topLevelWindows().isEmpty())
        window = QGuiApplication::topLevelWindows().constFirst();
    if (!window)
        return;
    const QSizeF size = window->size();
    const QRectF keyboard = QGuiApplication::inputMethod()->keyboardRectangle();
    handleObservedInset(size.width() > size.height(), keyboard.height(), size.height());
}

void KeyboardHeightService::recordMeasuredHeight(bool landscape, double height, double screenHeight)
{
    handleObservedInset(landscape, height, screenHeight);
}

void KeyboardHeightService::handleObservedInset(bool landscape, double inset, double screenHeight)
{
    const double smallest = keyboardSmallest(landscape);
    const double largest = keyboardLargestObserved(landscape, screenHeight);
    if (inset < smallest || inset > largest) {
        if (m_settle)
            m_timer->cancel(m_settle);
        m_settle = 0;
        m_lastObserved = inset;
        return;
    }
    const bool closing = inset < m_lastObserved - 1;
    m_lastObserved = inset;
    double &remembered = landscape ? m_landscape : m_portrait;
    if (!closing && inset > remembered + 1) {
        remembered = inset;
        publish(inset);
    }
    if (m_settle)
        m_timer->cancel(m_settle);
    m_settle = m_timer->schedule(kSettleMs, [this, landscape, smallest, largest] {
        m_settle = 0;
        const double last = m_lastObserved;
        if (last < smallest || last > largest)
            return;
        double &height = landscape ? m_landscape : m_portrait;
        if (std::abs(last - height) > 1) {
            height = last;
            publish(last);
            persist(landscape, last);
        } else if (height > 0) {
            persist(landscape, height);
        }
    });
}

double KeyboardHeightService::getEffectiveHeight(QSizeF viewSize) const
{
    const bool landscape = viewSize.width() > viewSize.height();
    const double screenHeight = viewSize.height();
    const double cap = landscape ? std::clamp(screenHeight * 0.52, 140.0, 260.0) : std::clamp(screenHeight * 0.48, 220.0, 420.0);
    const double smallest = keyboardSmallest(landscape);
    const double remembered = landscape ? m_landscape : m_portrait;
    if (remembered >= smallest)
        return keyboardBounded(remembered, smallest, cap);
    if (landscape)
        return std::clamp(screenHeight * 0.46, 150.0, 230.0);
    return keyboardBounded(screenHeight * 0.38, 240, cap);
}

void KeyboardHeightService::dismissEmojiBoard()
{
    ++m_dismissals;
    emit emojiBoardDismissalsChanged();
}

void KeyboardHeightService::publish(double height)
{
    m_height = height;
    emit heightChanged();
}

void KeyboardHeightService::persist(bool landscape, double height)
{
    const std::shared_ptr<PreferenceStore> store = PreferenceStore::shared();
    [](std::shared_ptr<PreferenceStore> store, QString key, double height) -> QCoro::Task<void> {
        const QString openError = co_await store->open();
        if (openError.isEmpty()) {
            const QVariantMap values{{key, height}};
            co_await store->write(values);
        }
    }(store, landscape ? landscapeKey : portraitKey, height);
}
