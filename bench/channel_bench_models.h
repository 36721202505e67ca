#pragma once

// What the channel benches share: a generated channel's messages in the store's list model under
// the grouping proxy, a plain text model of the same texts, the QML singleton `ChannelBench`
// (import KorvelChannelBench) that hands both to the lists, and the two lists' QML.
#include "channel_fixture.h"
#include "models/message.h"
#include "providers/message_list_model.h"
#include "views/chat/message_grouping_proxy.h"

#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QStringListModel>

namespace channelbench {

// The pane's own message list over the store's list model (it groups the rows itself).
inline const char kPaneChannelListImports[] = "import QtQuick\nimport Korvel\nimport KorvelChannelBench\n";
inline const char kPaneChannelListQml[] = R"(
ChannelMessageList {
    messageModel: ChannelBench.messages
}
)";

// A list of the same shape written inline, as one object (its imports apart). It shows
// `ChannelBench.grouped`.
inline const char kChannelListImports[] = "import QtQuick\nimport KorvelChannelBench\n";
inline const char kChannelListQml[] = R"(
ListView {
    model: ChannelBench.grouped
    verticalLayoutDirection: ListView.BottomToTop
    cacheBuffer: 900
    delegate: Item {
        id: row
        required property string authorName
        required property string content
        required property var createdAt
        required property bool groupStart
        required property bool showsDateDivider
        width: ListView.view.width
        height: body.y + body.height
        Text {
            id: divider
            visible: row.showsDateDivider
            width: row.width
            height: visible ? 40 : 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: "#8A949E"
            text: visible ? Qt.formatDate(row.createdAt, "d MMMM yyyy") : ""
        }
        Text {
            id: header
            visible: row.groupStart
            x: 56
            y: divider.height + (visible ? 10 : 0)
            height: visible ? 20 : 0
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.bold: true
            color: "#EFF3F2"
            text: visible ? row.authorName + "  " + Qt.formatTime(row.createdAt, "HH:mm") : ""
        }
        Text {
            id: body
            x: 56
            y: header.y + header.height
            width: row.width - 72
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: "#DCE2E6"
            text: row.content
        }
    }
}
)";

// The baseline: Text delegates over a plain model of the same texts, laid out the same way
// (newest at the bottom, rows built 900 px beyond the view).
inline const char kBareListQml[] = R"(
ListView {
    model: ChannelBench.plain
    verticalLayoutDirection: ListView.BottomToTop
    cacheBuffer: 900
    delegate: Text {
        required property string display
        width: ListView.view.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: "#DCE2E6"
        text: display
    }
}
)";

// A generated channel, newest first, written by five authors.
// `reactionEvery` > 0 gives every such message two reactions by three of the authors.
inline QList<MessagePtr> generatedMessages(int count, qint64 channelId, qint64 firstId, int reactionEvery = 0)
{
    ChannelFixture::Spec spec;
    spec.channelId = channelId;
    spec.firstId = firstId;
    spec.count = count;
    spec.mediaOrigin = QStringLiteral("http://127.0.0.1:1/media/");
    for (qint64 i = 1; i <= 5; ++i)
        spec.authors.append(QJsonObject{{QStringLiteral("id"), 1200000000000000000 + i},
                                        {QStringLiteral("username"), QStringLiteral("author%1").arg(i)},
                                        {QStringLiteral("display_name"), QStringLiteral("Author %1").arg(i)}});
    QList<MessagePtr> messages;
    int index = 0;
    for (const QJsonValue &m : ChannelFixture::messages(spec)) {
        QJsonObject json = m.toObject();
        if (reactionEvery > 0 && index++ % reactionEvery == 0) {
            QJsonArray reactions;
            const char *emoji[] = {"\xF0\x9F\x91\x8D", "\xF0\x9F\x8E\x89", "\xF0\x9F\x91\x8D"};
            for (int r = 0; r < 3; ++r)
                reactions.append(QJsonObject{{QStringLiteral("id"), r + 1},
                                             {QStringLiteral("user_id"), spec.authors[r].value(QStringLiteral("id"))},
                                             {QStringLiteral("user"), spec.authors[r]},
                                             {QStringLiteral("emoji"), QString::fromUtf8(emoji[r])}});
            json.insert(QStringLiteral("reactions"), reactions);
        }
        messages.append(std::make_shared<const Message>(Message::fromJson(json)));
    }
    return messages;
}

inline QStringList contentsOf(const QList<MessagePtr> &messages)
{
    QStringList texts;
    for (const MessagePtr &m : messages)
        texts.append(m->content);
    return texts;
}

// The models the lists read; they outlive every engine of the run.
struct Models {
    QObject owner;
    MessageGroupingProxy *grouped = new MessageGroupingProxy(&owner);
    QStringListModel *plain = new QStringListModel(&owner);
    QObject *messages = nullptr; // the store's list model under `grouped`
};

inline Models &models()
{
    static Models m;
    return m;
}

// Makes `ChannelBench.grouped` and `ChannelBench.plain` known to every engine made afterwards.
inline void registerSingleton()
{
    qmlRegisterSingletonType<QQmlPropertyMap>("KorvelChannelBench", 1, 0, "ChannelBench", [](QQmlEngine *, QJSEngine *) -> QObject * {
        auto *map = new QQmlPropertyMap;
        map->insert(QStringLiteral("grouped"), QVariant::fromValue<QObject *>(models().grouped));
        map->insert(QStringLiteral("plain"), QVariant::fromValue<QObject *>(models().plain));
        map->insert(QStringLiteral("messages"), QVariant::fromValue<QObject *>(models().messages));
        return map;
    });
}

} // namespace channelbench
