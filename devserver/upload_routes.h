#pragma once

class DevRouter;
class UploadStore;

// POST /api/v1/upload (one multipart part "file"; answers the stored file's address) and
// POST /api/v1/upload/video-to-gif (answers GIF bytes); GET /api/v1/files/uploads/{name}.
namespace UploadRoutes {
constexpr long long kMaxUploadBytes = 524288000; // 500 MiB, the client's own limit
void install(DevRouter &router, UploadStore &store);
}
