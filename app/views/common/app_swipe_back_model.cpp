#include "views/common/app_swipe_back_model.h"

#include "config/app_haptics.h"
#include "config/motion_policy.h"
#include "config/spatial_page_transition.h"

#include <algorithm>
#include <cmath>

namespace {
bool usable(double length)
{
    return std::isfinite(length) && length > 0;
}
} // namespace

AppSwipeBackModel::AppSwipeBackModel(QObject *parent)
    : QObject(parent), m_returnController(new SwipeBackReturnController(this))
{
}

void AppSwipeBackModel::classBegin()
{
    m_complete = false;
}

void AppSwipeBackModel::componentComplete()
{
    m_complete = true;
    // A pane given from the start is simply in place.
    m_v = m_hasPane ? 0 : 1;
    m_paneShown = m_hasPane;
    m_paneReturnId = m_returnItemId;
    emit stateChanged();
}

// ---- Inputs.

void AppSwipeBackModel::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit stateChanged();
}

void AppSwipeBackModel::setWidth(double width)
{
    if (m_width == width)
        return;
    m_width = width;
    emit stateChanged();
}

void AppSwipeBackModel::setHeight(double height)
{
    if (m_height == height)
        return;
    m_height = height;
    emit stateChanged();
}

void AppSwipeBackModel::setScreenWidth(double width)
{
    if (m_screenWidth == width)
        return;
    m_screenWidth = width;
    emit stateChanged();
}

void AppSwipeBackModel::setScreenHeight(double height)
{
    if (m_screenHeight == height)
        return;
    m_screenHeight = height;
    emit stateChanged();
}

void AppSwipeBackModel::setLightTheme(bool light)
{
    if (m_lightTheme == light)
        return;
    m_lightTheme = light;
    emit stateChanged();
}

void AppSwipeBackModel::setParallaxFactor(double factor)
{
    if (m_parallaxFactor == factor)
        return;
    m_parallaxFactor = factor;
    emit stateChanged();
}

void AppSwipeBackModel::setScrimStrength(double strength)
{
    if (m_scrimStrength == strength)
        return;
    m_scrimStrength = strength;
    emit stateChanged();
}

void AppSwipeBackModel::setReturnItemId(const QString &id)
{
    if (m_returnItemId == id)
        return;
    m_returnItemId = id;
    // The owner may clear the id before or after it removes the pane: keep the pane's own.
    if (m_hasPane && !id.isEmpty())
        m_paneReturnId = id;
    emit stateChanged();
}

// ---- Geometry.

double AppSwipeBackModel::layoutWidth() const
{
    return usable(m_width) ? m_width : m_screenWidth;
}

double AppSwipeBackModel::layoutHeight() const
{
    return usable(m_height) ? m_height : m_screenHeight;
}

double AppSwipeBackModel::parallaxDistance() const
{
    return std::clamp(layoutWidth() * m_parallaxFactor, 64.0, 140.0);
}

double AppSwipeBackModel::baseShift() const
{
    return paneCovers() ? -parallaxDistance() * (1 - m_v) : 0.0;
}

double AppSwipeBackModel::scrimOpacity() const
{
    const double strength = m_lightTheme ? m_scrimStrength * kLightScrimShare : m_scrimStrength;
    const double opacity = strength * (1 - m_v);
    return paneCovers() && opacity > 0.005 ? opacity : 0.0;
}

double AppSwipeBackModel::shadowOpacity() const
{
    if (!(m_v > 0.001 && m_v < 0.999))
        return 0;
    const double shadow = m_lightTheme ? kLightShadow : kDarkShadow;
    // Grows over the first 4 % of the way, then fades as the pane leaves.
    const double g = std::clamp(shadow * (1 - m_v) * std::min(m_v / 0.04, 1.0), 0.0, shadow);
    return g > 0.004 ? g : 0.0;
}

double AppSwipeBackModel::velocityUnits(double pixelsPerSecond) const
{
    return pixelsPerSecond / std::max(1.0, layoutWidth());
}

// ---- The owner's pane.

void AppSwipeBackModel::setPane(bool hasPane, const QString &key)
{
    if (!m_complete) {
        m_hasPane = hasPane;
        m_paneKey = hasPane ? key : QString();
        return;
    }
    const bool reduce = MotionPolicy::reduceMotion();
    if (!m_hasPane && hasPane) {
        m_hasPane = true;
        m_paneKey = key;
        if (!m_returnItemId.isEmpty())
            m_paneReturnId = m_returnItemId;
        clearHighlight();
        m_paneShown = true;
        if (reduce) {
            setProgress(0);
        } else {
            setProgress(1);
            runSpring(CriticalSpring::kPushInStiffness, 0, kPushInVelocity, Completion::Settle);
        }
    } else if (m_hasPane && !hasPane) {
        m_hasPane = false;
        m_paneKey.clear();
        m_dragging = false; // the pane under the finger is gone
        ++m_generation;
        if (!reduce && m_v < 0.99) {
            activateHighlight(m_paneReturnId);
            runSpring(CriticalSpring::kDismissStiffness, 1, kCloseVelocity, Completion::Close);
        } else {
            setProgress(1);
            m_paneShown = false;
            if (reduce)
                clearHighlight();
        }
    } else if (m_hasPane && hasPane) {
        const bool otherPane = key != m_paneKey;
        m_paneKey = key;
        m_paneShown = true;
        if (m_v >= 0.99 || (otherPane && m_v > 0.01)) {
            clearHighlight();
            if (reduce)
                setProgress(0);
            else
                reenter();
        }
    }
    emit stateChanged();
}

// ---- Drag.

void AppSwipeBackModel::dragStart(double x)
{
    if (!m_hasPane || !m_enabled)
        return;
    ++m_generation;
    m_spring.reset();
    m_dragging = true;
    m_dragStartX = x;
    m_dragStartValue = m_v;
    emit focusClearRequested();
    activateHighlight(m_returnItemId);
    emit stateChanged();
}

void AppSwipeBackModel::dragUpdate(double x)
{
    if (!m_dragging)
        return;
    const double width = usable(m_width) ? m_width : (usable(m_screenWidth) ? m_screenWidth : 1.0);
    setProgress(m_dragStartValue + (x - m_dragStartX) / width);
}

void AppSwipeBackModel::dragEnd(double velocity)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    if (velocity > kDismissVelocity || m_v >= kDismissProgress) {
        AppHaptics::selection();
        dismiss(velocity);
    } else {
        springBack(velocity);
    }
    emit stateChanged();
}

void AppSwipeBackModel::dragCancel()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    springBack(0);
    emit stateChanged();
}

void AppSwipeBackModel::springBack(double velocity)
{
    ++m_generation;
    if (MotionPolicy::reduceMotion()) {
        clearHighlight();
        setProgress(0);
        return;
    }
    // A slow rightward fling first carries the pane a little further before it returns.
    runSpring(CriticalSpring::kCancelStiffness, 0, std::min(velocityUnits(velocity), kMaxCancelVelocity), Completion::SpringBack);
}

void AppSwipeBackModel::dismiss(double velocity)
{
    ++m_generation;
    if (MotionPolicy::reduceMotion()) {
        clearHighlight();
        setProgress(1);
        emit dismissed();
        return;
    }
    const double start = std::max(std::min(velocityUnits(velocity), kMaxDismissVelocity), kMinDismissVelocity);
    runSpring(CriticalSpring::kDismissStiffness, 1, start, Completion::Dismiss);
}

void AppSwipeBackModel::reenter()
{
    ++m_generation;
    setProgress(kReentryProgress);
    runSpring(CriticalSpring::kCancelStiffness, 0, 0, Completion::Settle);
}

void AppSwipeBackModel::runSpring(double stiffness, double to, double velocity, Completion completion)
{
    ++m_generation;
    m_spring = Running{CriticalSpring(stiffness, m_v, to, velocity), 0.0, m_generation, completion};
    emit stateChanged();
}

// ---- Frames.

void AppSwipeBackModel::advance(double ms)
{
    if (!animating())
        return;
    if (m_postFrameCheck) {
        m_postFrameCheck = false;
        // The owner kept the pane after the dismissal: bring it back in.
        if (m_hasPane && m_v >= 0.99 && !m_dragging) {
            clearHighlight();
            reenter();
        }
    }
    // A fade that a spring's completion starts in this frame begins with the next one.
    const bool fading = m_fade.has_value();
    if (m_spring) {
        m_spring->elapsedSeconds += std::max(0.0, ms) / 1000;
        const double t = m_spring->elapsedSeconds;
        setProgress(std::clamp(m_spring->spring.x(t), 0.0, 1.0), true);
        if (m_spring->spring.isDone(t)) {
            const Running finished = *m_spring;
            m_spring.reset();
            // A newer drag or animation supersedes this one silently.
            if (finished.generation == m_generation && !m_dragging)
                complete(finished.completion);
        }
    }
    if (fading && m_fade) {
        m_fade->elapsedMs += std::max(0.0, ms);
        const double t = std::min(1.0, m_fade->elapsedMs / kHighlightFadeMs);
        m_returnController->updateStrength(m_fade->from * (1 - SpatialPageTransition::cubicBezier(0.215, 0.61, 0.355, 1.0, t)));
        if (t >= 1)
            clearHighlight();
    }
    emit stateChanged();
}

void AppSwipeBackModel::complete(Completion completion)
{
    switch (completion) {
    case Completion::Settle:
        setProgress(0, true);
        break;
    case Completion::SpringBack:
        setProgress(0, true);
        clearHighlight();
        break;
    case Completion::Dismiss:
        setProgress(1, true);
        emit dismissed();
        fadeOutHighlight();
        m_postFrameCheck = true;
        break;
    case Completion::Close:
        if (m_hasPane)
            break;
        setProgress(1, true);
        m_paneShown = false;
        fadeOutHighlight();
        break;
    }
}

void AppSwipeBackModel::setProgress(double v, bool fromSpring)
{
    if (!fromSpring)
        m_spring.reset();
    const double clamped = std::isnan(v) ? m_v : std::clamp(v, 0.0, 1.0);
    const bool moved = clamped != m_v;
    m_v = clamped;
    // The glow follows the pane: full with the pane in place, 0.85 with it gone.
    if (!m_fade && !m_returnController->activeId().isEmpty())
        m_returnController->updateStrength(1 - 0.15 * m_v);
    if (moved)
        emit stateChanged();
}

// ---- Return highlight.

void AppSwipeBackModel::activateHighlight(const QString &id)
{
    if (id.isEmpty() || MotionPolicy::reduceMotion()) {
        clearHighlight();
        return;
    }
    m_fade.reset();
    m_returnController->activate(id, 1 - 0.15 * m_v);
}

void AppSwipeBackModel::fadeOutHighlight()
{
    if (m_returnController->activeId().isEmpty())
        return;
    if (MotionPolicy::reduceMotion()) {
        clearHighlight();
        return;
    }
    m_fade.reset();
    const double from = m_returnController->strength();
    if (from > 0.01)
        m_fade = Fade{from, 0};
    else
        m_returnController->clear();
}

void AppSwipeBackModel::clearHighlight()
{
    m_fade.reset();
    m_returnController->clear();
}
