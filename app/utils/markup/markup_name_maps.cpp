#include "utils/markup/markup_name_maps.h"

#include "utils/markup/in_app_link.h"

namespace {

template <typename T, typename IdOf, typename NameOf>
void nameMapsFill(const QList<T> &items, IdOf idOf, NameOf nameOf, QHash<qint64, QString> &byId,
                  QHash<QString, MarkupNameMaps::Named> &byName, MarkupNameStarts &starts)
{
    for (const T &item : items) {
        byId.insert(idOf(item), nameOf(item));
        const QString key = nameOf(item).trimmed().toLower();
        if (!key.isEmpty())
            byName.insert(key, {idOf(item), nameOf(item)});
    }
    // The name expressions are built from the sanitized keys.
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        starts.add(InAppLink::sanitizeUtf16(it.key()));
}

} // namespace

MarkupNameMaps MarkupNameMaps::build(const MessageFormatContext &context)
{
    MarkupNameMaps maps;
    nameMapsFill(context.channels, [](const Channel &c) { return c.id; }, [](const Channel &c) { return c.name; },
                 maps.channelNameById, maps.channelByName, maps.channelNameStarts);
    nameMapsFill(context.events, [](const MarkupEvent &e) { return e.id; }, [](const MarkupEvent &e) { return e.title; },
                 maps.eventTitleById, maps.eventByTitle, maps.eventTitleStarts);
    return maps;
}
