#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The answer an open menu owes its presenter: the chosen value, or dismissal. The first answer
// counts; later ones are ignored. `finished` fires once, with the answer.
class MenuRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Menus receive their request from the presenter")
public:
    explicit MenuRequest(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void choose(const QVariant &value);
    Q_INVOKABLE void dismiss();

    bool isDone() const { return m_done; }
    const std::optional<QVariant> &result() const { return m_result; }

signals:
    void finished();

private:
    void finish(std::optional<QVariant> result);

    bool m_done = false;
    std::optional<QVariant> m_result;
};
