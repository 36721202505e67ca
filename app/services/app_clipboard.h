#pragma once

#include "korvel_app_export.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QFuture>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

// What a paste finds on the clipboard: files (copied in the file manager, or staged here from
// an image) or text.
struct KORVEL_APP_EXPORT ClipboardRichPayload {
    QStringList files;
    std::optional<QString> text; // none when there is no text or when files were found
    bool isTempFiles = false;    // the files were staged here from clipboard image bytes

    bool hasFiles() const { return !files.isEmpty(); }
};

// The application's one door to the clipboard: asks the host program over the input channel
// and the toolkit's text clipboard as the fallback. Every operation resolves with a neutral
// value (none, false, an empty payload) on failure and never throws.
class KORVEL_APP_EXPORT AppClipboard {
public:
    static QCoro::Task<std::optional<QString>> readPlainText();
    static QCoro::Task<bool> hasPlainText();
    static QString normalizeLineEndings(const QString &text);
    static QCoro::Task<ClipboardRichPayload> readRichPayload();
    static QCoro::Task<bool> hasRichContent();
    // The staged file's path, or none.
    static QCoro::Task<std::optional<QString>> stageTempMediaBytes(QByteArray bytes, QString extension, QString prefix);
    static QCoro::Task<bool> copyFiles(QStringList paths);
    static QCoro::Task<bool> copyImage(QString path);

    // The staging folder: "korvel_clipboard" in a per-user place (the runtime folder where the
    // platform has one, else the temporary folder). It must be a real directory the user owns,
    // mode 0700; one that is not (a link, another owner) is refused, never followed. None when
    // it cannot be made safe.
    static std::optional<QString> ensureStagingFolder();
    static QString stagingFolderPath();
    // Tests stage under their own folder; an empty path restores the default.
    static void setStagingBaseForTest(const QString &base);

    // Deletes plain files (never links or folders) last modified more than 12 hours before
    // `start`; errors are swallowed.
    static void pruneStaleTempFiles(const QString &folder, const QDateTime &start);
    // The prune the last staging started, for tests that check its effect.
    static QFuture<void> lastPrune();

    // prefix_YYYYMMDD_HHMMSS_mmm.ext in local time.
    static QString stagedFileName(const QString &prefix, const QString &extension, const QDateTime &local);
    // A 32-bit BMP whose alpha is all 0 becomes opaque; none when it does not decode.
    static std::optional<QByteArray> convertBmpBytesToPng(const QByteArray &bytes);
    // A packed bottom-up 32-bit device-independent bitmap: 40-byte header, BGRA pixels.
    static QByteArray encodeDib(const QImage &image);
};
