#pragma once

#include "korvel_app_export.h"

#include <QList>
#include <QString>

// What the channel pane shows, as numbers and names the QML binds to: which state fills the
// pane, which state fills its message area, and which typing sentence applies. Identities name
// the child a cross-fade switches to; two states with one identity do not animate.
class KORVEL_APP_EXPORT ChannelPaneRules {
public:
    enum class Content { Loading, NoAcademy, NoneSelected, VoiceSearch, Stage, Queue, Voice, Column };
    enum class List { Loading, Empty, Messages };
    enum class Typing { Idle, One, Two, Several };

    struct ContentInputs {
        bool hasChannel = false;
        QString channelType;           // the selected channel's type
        bool academiesFetched = false; // the academy list was fetched at least once
        bool academiesLoading = false;
        bool hasAcademy = false;
        bool channelsLoading = false;
        bool academyChannelsLoaded = false; // the channel store holds the selected academy's channels
        bool embedded = false;              // the phone layout, which draws its own title bar
        bool searchOpen = false;
    };
    static Content content(const ContentInputs &in);
    static QString contentIdentity(Content content, qint64 channelId);

    // `fetched`: a first fetch of the channel finished, with or without messages.
    static List list(bool storeLoading, bool loaded, bool fetched, int messageCount);
    static QString listIdentity(List list, qint64 channelId);

    // Everyone typing but the signed-in user, in the store's order.
    static QList<qint64> otherTypists(const QList<qint64> &typing, qint64 selfId);
    static Typing typing(int others);
    // The desktop search panel: A = H - I - 156 within 0..480; min(0.62 H, A), raised to
    // min(A, 260) when smaller.
    static double desktopSearchHeight(double windowHeight, double bottomInset);

    static QString typingIdentity(Typing typing) { return typing == Typing::Idle ? QStringLiteral("typing_idle") : QStringLiteral("typing_active"); }
};
