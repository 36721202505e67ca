#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct User;

// The decisions of the user and group avatars: which letter or monogram stands in for a
// picture, how wide a picture is decoded, and the identity that makes the group disc cross-fade.
class AvatarRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The first code point (not grapheme) of a non-blank name, upper-cased; else the user's
    // initials; "?" without either.
    static QString extractInitial(const QString &name, const User *user);
    // First grapheme cluster of the first two words above 24 px, else of the text; upper-cased.
    static QString extractMonogram(const QString &name, double size);
    // Device pixels for a picture of `size` logical pixels, rounded and clamped to lo..hi.
    static int decodeWidth(double devicePixelRatio, double size, int lo, int hi);
    // Font size of a group monogram: 0.44 s for one UTF-16 unit, else 0.36 s, clamped to 8.5..36.
    static double monogramFontSize(const QString &monogram, double size);
    // What the group disc shows; a change of it cross-fades the disc.
    static QString groupFaceIdentity(const QString &trimmedPictureUrl, const QString &monogram, const QColor &fill);

    // A group's colour from "#RRGGBB" or "RRGGBB" (exactly six hex digits, opaque); #10B981 otherwise.
    Q_INVOKABLE static QColor parseGroupColor(const QString &hex);

    Q_INVOKABLE QString initialFor(const QString &name, const QString &userShownName, bool userDeleted, bool hasUser) const;
    Q_INVOKABLE QString monogram(const QString &name, double size) const { return extractMonogram(name, size); }
    Q_INVOKABLE int pictureDecodeWidth(double devicePixelRatio, double size) const { return decodeWidth(devicePixelRatio, size, 48, 512); }
    Q_INVOKABLE double monogramSize(const QString &monogram, double size) const { return monogramFontSize(monogram, size); }
    Q_INVOKABLE QString faceIdentity(const QString &pictureUrl, const QString &monogram, const QColor &fill) const
    {
        return groupFaceIdentity(pictureUrl.trimmed(), monogram, fill);
    }
};
