#pragma once

class DevRouter;

// Custom emoji and stickers (the user's, an academy's, one emoji by id, administration),
// blocking and reports, pictures under /media/ (public, as a media host is) and a stand-in of
// the outside GIF service under /gif-service/ (its key is the dummy kGifKey).
namespace MediaRoutes {
inline constexpr const char *kGifKey = "devserver-gif-key";
void install(DevRouter &router);
}
