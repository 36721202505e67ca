#include "channel_value.h"

const ChannelValue *ChannelValue::find(std::string_view key) const
{
    const Map *map = get<Map>();
    if (!map)
        return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : &it->second;
}
