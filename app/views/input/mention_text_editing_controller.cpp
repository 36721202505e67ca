#include "views/input/mention_text_editing_controller.h"

#include "services/academy_media_service.h"
#include "utils/frame_seam.h"
#include "views/input/mention_field_highlighter.h"

#include <QDebug>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QVariantMap>
#include <algorithm>

namespace {

QString mentionControllerText(const QVariant &v, const char *key)
{
    return v.toMap().value(QLatin1StringView(key)).toString();
}

} // namespace

MentionTextEditingController::MentionTextEditingController(QObject *parent)
    : QObject(parent),
      m_byId([](qint64 id) { return AcademyMediaService::instance().getEmojiById(id); }),
      m_byName([](const QString &name) { return AcademyMediaService::instance().getEmojiByName(name); })
{
    m_mediaConnection = connect(&AcademyMediaService::instance(), &AcademyMediaService::mediaRevisionChanged, this,
                                &MentionTextEditingController::onMediaChanged);
}

MentionTextEditingController::~MentionTextEditingController()
{
    // The document may outlive the controller; its highlighter must not.
    delete m_highlighter;
}

void MentionTextEditingController::setField(QQuickItem *field)
{
    if (m_field == field)
        return;
    if (m_field)
        disconnect(m_field, nullptr, this, nullptr);
    delete m_highlighter;
    m_highlighter = nullptr;
    m_field = field;
    if (m_field) {
        for (const char *signal : {SIGNAL(textChanged()), SIGNAL(cursorPositionChanged()), SIGNAL(selectionStartChanged()),
                                   SIGNAL(selectionEndChanged()), SIGNAL(preeditTextChanged())})
            connect(m_field, signal, this, SLOT(scheduleSync()));
        if (auto *doc = m_field->property("textDocument").value<QQuickTextDocument *>())
            m_highlighter = new MentionFieldHighlighter(doc->textDocument(), this);
        m_value = {};
        syncFromField();
    }
    emit fieldChanged();
}

void MentionTextEditingController::scheduleSync()
{
    // The field settles its text and caret within one event; read them once it has.
    if (m_writing || m_syncPending)
        return;
    m_syncPending = true;
    QMetaObject::invokeMethod(this, [this] {
        m_syncPending = false;
        syncFromField();
    }, Qt::QueuedConnection);
}

void MentionTextEditingController::syncFromField()
{
    if (!m_field || m_disposed)
        return;
    MentionEditValue next;
    next.text = m_field->property("text").toString();
    const int cursor = m_field->property("cursorPosition").toInt();
    const int selStart = m_field->property("selectionStart").toInt();
    const int selEnd = m_field->property("selectionEnd").toInt();
    next.selectionExtent = cursor;
    next.selectionBase = selStart == selEnd ? cursor : (cursor == selEnd ? selStart : selEnd);
    const QString preedit = m_field->property("preeditText").toString();
    if (!preedit.isEmpty()) {
        next.composingStart = cursor;
        next.composingEnd = cursor + int(preedit.size());
    }
    const MentionEditValue stored = setValue(next);
    if (stored.text != next.text || stored.selectionBase != next.selectionBase || stored.selectionExtent != next.selectionExtent)
        writeToField(stored);
}

void MentionTextEditingController::writeToField(const MentionEditValue &value)
{
    m_writing = true;
    if (m_field->property("text").toString() != value.text)
        m_field->setProperty("text", value.text);
    if (value.selectionBase == value.selectionExtent)
        m_field->setProperty("cursorPosition", value.selectionExtent);
    else
        QMetaObject::invokeMethod(m_field, "select", Q_ARG(int, value.selectionBase), Q_ARG(int, value.selectionExtent));
    m_writing = false;
}

MentionEditValue MentionTextEditingController::setValue(const MentionEditValue &next)
{
    const MentionEditValue stored = MentionEditReconciler::apply(m_value, next, [this](const QString &text) { return atomicRanges(text); });
    const bool textChanged = stored.text != m_value.text || stored.composing() != m_value.composing();
    m_value = stored;
    if (textChanged)
        refreshRuns();
    return stored;
}

QList<MentionAtomicRange> MentionTextEditingController::atomicRanges(const QString &text) const
{
    QList<MentionAtomicRange> ranges;
    for (const MentionFieldRun &run : findEmojiTokens(text))
        ranges.append({run.start, run.end});
    return ranges;
}

void MentionTextEditingController::setContext(const QList<Channel> &channels, const QList<MarkupEvent> &events, const QList<Member> &members,
                                              const QList<Role> &roles, const QList<MarkupGroup> &academyGroups)
{
    FieldHighlightNames names = FieldHighlightNames::from(channels, members, roles, events, academyGroups);
    if (m_pattern && names.mentions == m_names.mentions && names.channels == m_names.channels && names.events == m_names.events)
        return;
    m_names = std::move(names);
    m_pattern = FieldHighlightPattern::compile(m_names);
    ++m_compilations;
    refreshRuns();
}

void MentionTextEditingController::updateContext(const QVariantList &channels, const QVariantList &events, const QVariantList &members,
                                                 const QVariantList &roles)
{
    QList<Channel> channelList;
    for (const QVariant &v : channels) {
        if (v.metaType() == QMetaType::fromType<Channel>()) {
            channelList << v.value<Channel>();
        } else {
            Channel c;
            c.name = mentionControllerText(v, "name");
            channelList << c;
        }
    }
    QList<MarkupEvent> eventList;
    for (const QVariant &v : events)
        eventList.append({v.toMap().value(QStringLiteral("id")).toLongLong(), mentionControllerText(v, "title")});
    QList<Member> memberList;
    for (const QVariant &v : members) {
        if (v.metaType() == QMetaType::fromType<Member>()) {
            memberList << v.value<Member>();
        } else {
            Member m;
            m.nickname = mentionControllerText(v, "nickname");
            User u;
            u.username = mentionControllerText(v, "username");
            u.displayName = mentionControllerText(v, "displayName");
            m.user = u;
            memberList << m;
        }
    }
    QList<Role> roleList;
    for (const QVariant &v : roles) {
        if (v.metaType() == QMetaType::fromType<Role>()) {
            roleList << v.value<Role>();
        } else {
            Role r;
            r.name = mentionControllerText(v, "name");
            roleList << r;
        }
    }
    setContext(channelList, eventList, memberList, roleList);
}

QList<MentionFieldRun> MentionTextEditingController::findEmojiTokens(const QString &text) const
{
    return MentionEmojiTokens::find(text, m_byId, m_byName);
}

QList<MentionFieldRun> MentionTextEditingController::runs(const MentionEditValue &value) const
{
    QList<MentionFieldRun> out;
    const QString &text = value.text;
    if (text.isEmpty())
        return out;
    if (FieldHighlightPattern::hasMentionLikeContent(text)) {
        const QRegularExpression &re = m_pattern ? *m_pattern : FieldHighlightPattern::fallback();
        for (auto it = re.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedLength() == 0)
                continue;
            MentionFieldRun run;
            run.start = m.capturedStart();
            run.end = m.capturedEnd();
            run.mention = true;
            out.append(run);
        }
    }
    const qsizetype mentionCount = out.size();
    for (MentionFieldRun &run : findEmojiTokens(text)) {
        if (value.composing() && run.start < value.composingEnd && run.end > value.composingStart)
            continue;
        const bool overlapsMention = std::any_of(out.cbegin(), out.cbegin() + mentionCount,
                                                 [&](const MentionFieldRun &m) { return m.start < run.end && m.end > run.start; });
        if (!overlapsMention)
            out.append(std::move(run));
    }
    std::stable_sort(out.begin(), out.end(), [](const MentionFieldRun &a, const MentionFieldRun &b) { return a.start < b.start; });
    return out;
}

void MentionTextEditingController::refreshRuns()
{
    m_runs = runs(m_value);
    if (m_highlighter)
        m_highlighter->rehighlight();
    emit runsChanged();
}

QString MentionTextEditingController::canonicalText(const QString &text) const
{
    const EmojiByName byName = m_byName;
    return CustomEmoji::canonicalizeMessageContent(text.trimmed(), [byName](const QString &name) {
        return byName ? byName(name) : std::nullopt;
    });
}

void MentionTextEditingController::onMediaChanged()
{
    if (m_refreshPending || m_disposed)
        return;
    m_refreshPending = true;
    FrameSeam *frames = m_frames;
    if (!frames) {
        if (!m_ownFrames)
            m_ownFrames = std::make_unique<QuickFrameSeam>();
        m_ownFrames->setWindow(m_field ? m_field->window() : nullptr);
        frames = m_ownFrames.get();
    }
    frames->afterFrame([self = QPointer<MentionTextEditingController>(this)] {
        if (!self)
            return;
        self->m_refreshPending = false;
        if (self->m_disposed)
            return;
        ++self->m_repaints;
        self->refreshRuns();
        emit self->repainted();
    });
}

void MentionTextEditingController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    disconnect(m_mediaConnection);
    emit disposedChanged();
}

void MentionTextEditingController::setEmojiLookups(EmojiById byId, EmojiByName byName)
{
    m_byId = std::move(byId);
    m_byName = std::move(byName);
    refreshRuns();
}

void MentionTextEditingController::setMentionColor(const QColor &color)
{
    if (m_mentionColor == color)
        return;
    m_mentionColor = color;
    if (m_highlighter)
        m_highlighter->rehighlight();
    emit paletteChanged();
}

void MentionTextEditingController::setMentionBackground(const QColor &color)
{
    if (m_mentionBackground == color)
        return;
    m_mentionBackground = color;
    if (m_highlighter)
        m_highlighter->rehighlight();
    emit paletteChanged();
}

QVariantList MentionTextEditingController::emojiRuns() const
{
    QVariantList out;
    for (const MentionFieldRun &run : m_runs) {
        if (run.mention)
            continue;
        QVariantMap map;
        map.insert(QStringLiteral("start"), int(run.start));
        map.insert(QStringLiteral("end"), int(run.end));
        if (run.emoji) {
            map.insert(QStringLiteral("emojiId"), QString::number(run.emoji->id));
            map.insert(QStringLiteral("name"), run.emoji->name);
            map.insert(QStringLiteral("url"), run.emoji->assetUrl);
            map.insert(QStringLiteral("animated"), run.emoji->isAnimated);
        } else {
            map.insert(QStringLiteral("emojiId"), QString::number(run.tag.id));
            map.insert(QStringLiteral("name"), run.tag.name);
            map.insert(QStringLiteral("url"), run.tag.extra.value_or(QString()));
            map.insert(QStringLiteral("animated"), run.tag.animated);
        }
        out << map;
    }
    return out;
}

QVariantList MentionTextEditingController::mentionRuns() const
{
    QVariantList out;
    for (const MentionFieldRun &run : m_runs)
        if (run.mention)
            out << QVariantMap{{QStringLiteral("start"), int(run.start)}, {QStringLiteral("end"), int(run.end)}};
    return out;
}
