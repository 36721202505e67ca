#pragma once

#include "models/upload_progress_state.h"

#include <QString>

class AppLocalizations;

// What the progress dialog shows for a state, with the name and size given to it as fallbacks.
class UploadProgressText {
public:
    static QString shownName(const UploadProgressState &state, const QString &fallbackName);
    static qint64 shownSize(const UploadProgressState &state, qint64 fallbackSize);
    // Upper-cased text after the last ".", at most 4 characters; "FILE" without a dot.
    static QString extensionLabel(const QString &name);
    static QString statusLine(const UploadProgressState &state, const AppLocalizations &l10n);
    static QString detailLine(const UploadProgressState &state, qint64 fallbackSize, const AppLocalizations &l10n);
    // The key of the status line, for the fade-through: "false_2_3".
    static QString statusKey(const UploadProgressState &state);
};

