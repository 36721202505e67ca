#pragma once

#include "models/channel.h"
#include "models/member.h"
#include "models/role.h"
#include "models/user.h"

#include <QList>
#include <QString>
#include <optional>

// An event as message formatting needs it: "!" + title references and "<event:id>" tags.
struct MarkupEvent {
    qint64 id = 0;
    QString title;
};

// A group of the message's academy: "@" + slug or name mentions it.
struct MarkupGroup {
    qint64 id = 0;
    QString name;
    QString slug;
    bool isMember = false; // the signed-in user belongs to it
};

// What one message bubble was given to format its content with. The lists are compared by
// identity within a frame (shared QLists), so pass the store's lists, not fresh copies.
struct MessageFormatContext {
    qint64 messageId = 0;
    QList<Member> members;
    std::optional<QList<Role>> roles;
    QList<Channel> channels;
    QList<MarkupEvent> events;
    // The academy of the first channel, else the one whose groups the group store holds.
    qint64 academyId = 0;
    QList<MarkupGroup> groups; // that academy's groups
    std::optional<Member> authorMember;
    std::optional<User> authorUser;
    std::optional<User> currentUser;
};
