#pragma once

#include "korvel_app_export.h"

#include <QString>

// The naming rules of downloaded files: the record key of an address, its short hash, names
// that are safe to create in the downloads folder, and the test for files that can run code.
class KORVEL_APP_EXPORT FileDownloadNames {
public:
    // The address up to its first "?": signed addresses that differ only in their query are one file.
    static QString addressWithoutQuery(const QString &url);
    // "downloaded_file_" and the address without its query.
    static QString cacheKey(const QString &url);
    // The preferences key of a saved file: the record key's prefix, then the address without its
    // query as base64url, so "/" (a QSettings group separator) and letter case cannot break it.
    static QString settingsKey(const QString &url);
    // The first 8 lower-case hex digits of SHA-1 of the address without its query (memoised,
    // at most 2,048 at a time).
    static QString shortUrlHash(const QString &url);
    static QString sanitizeFilename(const QString &name);
    static QString disambiguatedFilename(const QString &name, const QString &hash);
    // A further, counted name for the rare clash with a file the hash suffix already names:
    // report_1a2b3c4d (2).pdf.
    static QString numberedFilename(const QString &name, int counter);
    // True for types that can run code; `executableBit` adds files marked executable on disk.
    static bool isCautiousFile(const QString &nameOrPath);
    static bool isCautiousLocalFile(const QString &path);
    // The path, with links and ".." resolved as far as they exist, lies directly in `folder`.
    static bool isInsideFolder(const QString &path, const QString &folder);

    static constexpr int maxNameLength = 180;
    static constexpr int maxExtensionLength = 16;
    static constexpr int hashCacheLimit = 2048;
};
