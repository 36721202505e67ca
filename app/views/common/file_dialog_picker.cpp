#include "views/common/file_dialog_picker.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <qcorosignal.h>

FileDialogPicker::~FileDialogPicker() { delete m_picker; }

QCoro::Task<QList<QUrl>> FileDialogPicker::pick(QStringList nameFilters, bool multiple)
{
    if (!mounted())
        co_return {};
    QQmlEngine *engine = qmlEngine(m_context);
    if (!engine)
        co_return {};
    QQmlComponent component(engine);
    component.setData("import QtQuick.Dialogs\nFileDialog {}", QUrl(QStringLiteral("qrc:/qt/qml/Korvel/file_dialog_picker.qml")));
    // FileDialog.OpenFile is 0, OpenFiles 1.
    QObject *picker = component.createWithInitialProperties(
        {{QStringLiteral("fileMode"), multiple ? 1 : 0},
         {QStringLiteral("nameFilters"), nameFilters},
         {QStringLiteral("parentWindow"), QVariant::fromValue<QWindow *>(m_context->window())}},
        qmlContext(m_context));
    if (!picker) {
        qDebug() << "[FileDialogPicker] no file picker:" << component.errorString();
        co_return {};
    }
    delete m_picker;
    m_picker = picker;
    FileDialogAnswer answer;
    QObject::connect(picker, SIGNAL(accepted()), &answer, SLOT(accept()));
    QObject::connect(picker, SIGNAL(rejected()), &answer, SLOT(reject()));
    QObject::connect(picker, &QObject::destroyed, &answer, &FileDialogAnswer::reject);
    QMetaObject::invokeMethod(picker, "open");
    co_await qCoro(&answer, &FileDialogAnswer::answered);
    QList<QUrl> chosen;
    if (m_picker && answer.accepted)
        chosen = m_picker->property("selectedFiles").value<QList<QUrl>>();
    delete m_picker;
    co_return chosen;
}
