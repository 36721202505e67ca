#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QJSValue>
#include <QVariant>
#include <memory>
#include <QtQml/qqmlregistration.h>
#include <functional>

// A rebuild scope: listens to one source's change signal and publishes a derived value, notifying
// only when the newly derived value differs by value from the last one. Views bind to `value`, so
// a busy store costs them one cheap `select` per notification and no rebuild.
class ScopedListenableBuilder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The source and the signal it notifies with (default: any notify signal named "changed").
    Q_PROPERTY(QObject *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString signalName READ signalName WRITE setSignalName NOTIFY sourceChanged)
    // From QML: a function of no arguments that derives the value.
    Q_PROPERTY(QJSValue select READ select WRITE setSelect NOTIFY selectChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)

public:
    explicit ScopedListenableBuilder(QObject *parent = nullptr);

    QObject *source() const { return m_source; }
    void setSource(QObject *source);
    QString signalName() const { return m_signalName; }
    void setSignalName(const QString &name);
    QJSValue select() const;
    void setSelect(const QJSValue &select);
    // From C++.
    void setSelector(std::function<QVariant()> selector);
    QVariant value() const { return m_value; }

    // How many times `value` changed, for tests and benches.
    int rebuildCount() const { return m_rebuilds; }

public slots:
    void onChanged();

signals:
    void sourceChanged();
    void selectChanged();
    void valueChanged();

private:
    void connectSource();
    QVariant derive() const;
    void rederive();

    QPointer<QObject> m_source;
    QString m_signalName = QStringLiteral("changed");
    QMetaObject::Connection m_connection;
    std::function<QVariant()> m_selector;
    QVariant m_value;
    int m_rebuilds = 0;
    struct JsSelect;
    std::shared_ptr<JsSelect> m_js;
};
