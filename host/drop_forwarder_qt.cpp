#include "drop_forwarder_qt.h"

#include "channel_contract.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

bool hasLocalFiles(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return false;
    const QList<QUrl> urls = mime->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &u) { return u.isLocalFile(); });
}

std::vector<std::string> dropPaths(const QMimeData *mime)
{
    std::vector<std::string> out;
    if (!mime)
        return out;
    const QList<QUrl> urls = mime->urls();
    if (urls.size() > HostContract::maxDropPaths)
        return out;
    for (const QUrl &u : urls) {
        if (u.isLocalFile())
            out.push_back(u.toLocalFile().toStdString());
    }
    return out;
}

} // namespace

DropForwarderQt::DropForwarderQt(Send send, Clock clock, QObject *parent)
    : QObject(parent), m_send(std::move(send)), m_clock(std::move(clock))
{
}

bool DropForwarderQt::eventFilter(QObject *watched, QEvent *event)
{
    std::optional<ChannelValue> out;
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *e = static_cast<QDragEnterEvent *>(event);
        const QPointF p = e->position();
        out = m_pacer.enter(hasLocalFiles(e->mimeData()), p.x(), p.y(), m_clock());
        if (m_pacer.accepting()) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        break;
    }
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(event);
        const QPointF p = e->position();
        out = m_pacer.over(p.x(), p.y(), m_clock());
        if (m_pacer.accepting()) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        break;
    }
    case QEvent::DragLeave:
        out = m_pacer.leave();
        break;
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        const QPointF p = e->position();
        out = m_pacer.drop(dropPaths(e->mimeData()), p.x(), p.y());
        const bool dropped = out && *out->member<std::string>(HostContract::Input::keyType) == "drop";
        if (dropped) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        break;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
    if (out && m_send)
        m_send(*out);
    return true; // the application takes drops through the input channel only
}
