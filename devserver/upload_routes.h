#pragma once

#include <QUrl>
#include <functional>

class DevRouter;
class UploadStore;

// POST /api/v1/upload (one multipart part "file"; answers the stored file's address) and
// POST /api/v1/upload/video-to-gif (answers GIF bytes); GET /api/v1/files/uploads/{name}.
// POST /api/v1/upload/presign answers a PUT address: on `presignTarget` when one is given
// (a storage host that serves the file back at the same address), else this server's own
// signed /presigned/{name}.
namespace UploadRoutes {
constexpr long long kMaxUploadBytes = 524288000; // 500 MiB, the client's own limit
void install(DevRouter &router, UploadStore &store, std::function<QUrl()> presignTarget = {});
}
