#pragma once

#include <QString>
#include <optional>

// The outcome of preparing and uploading a role badge image.
struct BadgeUploadResult {
    bool isSuccess = false;
    bool isCancelled = false;
    std::optional<QString> url;
    std::optional<QString> errorMessage;

    static BadgeUploadResult success(QString url) { return {true, false, std::move(url), std::nullopt}; }
    static BadgeUploadResult failure(QString message) { return {false, false, std::nullopt, std::move(message)}; }
    static BadgeUploadResult cancelled() { return {false, true, std::nullopt, std::nullopt}; }

    bool operator==(const BadgeUploadResult &) const = default;
};
