#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <optional>

class QLocalServer;

// One running `korvel` per user: the first start listens on a local socket only its user can
// open; a later start hands its arguments and "activate" to it and exits.
class SingleInstanceQt : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxMessageBytes = 64 * 1024;
    static constexpr qsizetype maxArguments = 64;

    explicit SingleInstanceQt(QObject *parent = nullptr);
    ~SingleInstanceQt() override;

    // The server name of this user.
    static QString defaultServerName();

    // True when a running instance took the arguments (this process then exits with 0).
    static bool handOff(const QString &serverName, const QStringList &arguments, int timeoutMs = 2000);

    // Starts listening; a socket left behind by a crashed instance is replaced, a live one is not.
    bool listen(const QString &serverName);

    // The socket's path once listening (for checks of its access rights).
    QString fullServerName() const;

    static QByteArray encode(const QStringList &arguments);
    // Nothing when the message is malformed or over the caps.
    static std::optional<QStringList> decode(const QByteArray &message);

Q_SIGNALS:
    // A second start asked to activate the window, with its arguments.
    void activated(const QStringList &arguments);

private:
    void accept();

    QLocalServer *m_server = nullptr;
};
