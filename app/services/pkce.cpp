#include "services/pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <vector>

QByteArray Pkce::secureRandomBytes(int count)
{
    if (count <= 0)
        return {};
    // system() reads the operating system's cryptographic source, never a seeded generator.
    std::vector<quint32> words((count + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    return QByteArray(reinterpret_cast<const char *>(words.data()), count);
}

QString Pkce::base64UrlNoPadding(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray Pkce::sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QString Pkce::generateCodeVerifier()
{
    return base64UrlNoPadding(secureRandomBytes(verifierRandomBytes)).left(verifierLength);
}

QString Pkce::generateCodeChallenge(const QString &verifier)
{
    return base64UrlNoPadding(sha256(verifier.toUtf8()));
}

QString Pkce::generateState()
{
    return base64UrlNoPadding(secureRandomBytes(stateRandomBytes));
}
