#include "host_qt_fixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

class DropForwarderQtTest : public HostQtFixture {
protected:
    void SetUp() override { makeHost(); }

    // Sends one drag event to the window as the platform would; returns whether it was accepted.
    bool drag(QEvent::Type type, QPointF at, const QMimeData *mime)
    {
        if (type == QEvent::DragLeave) {
            QDragLeaveEvent e;
            QCoreApplication::sendEvent(window.get(), &e);
            return false;
        }
        if (type == QEvent::Drop) {
            QDropEvent e(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window.get(), &e);
            return e.isAccepted();
        }
        QDragMoveEvent e(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier, type);
        if (type == QEvent::DragEnter) {
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window.get(), &enter);
            return enter.isAccepted();
        }
        QCoreApplication::sendEvent(window.get(), &e);
        return e.isAccepted();
    }
    QStringList eventTypes()
    {
        native("isWindowFocused"); // the drop events were sent before this answer
        QStringList out;
        for (const MethodCall &c : std::as_const(appCalls)) {
            EXPECT_EQ(c.method, QStringLiteral("onDropEvent"));
            out.append(c.arguments.toMap().value(QStringLiteral("type")).toString());
        }
        return out;
    }
};

TEST_F(DropForwarderQtTest, FileDragsBecomePacedEventsThenADrop)
{
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/Übung.pdf")});
    EXPECT_TRUE(drag(QEvent::DragEnter, {200, 100}, &files));
    nowMs += 10;
    EXPECT_TRUE(drag(QEvent::DragMove, {203, 100}, &files)); // accepted, but not sent
    nowMs += 1;
    drag(QEvent::DragMove, {212, 100}, &files);
    nowMs += 30;
    drag(QEvent::DragMove, {212, 100}, &files);
    EXPECT_TRUE(drag(QEvent::Drop, {212, 101}, &files));
    EXPECT_EQ(eventTypes(), (QStringList{"enter", "update", "update", "drop"}));
    const QVariantMap dropped = appCalls.last().arguments.toMap();
    EXPECT_EQ(dropped.value("paths").toStringList(), (QStringList{"/tmp/a.txt", "/tmp/Übung.pdf"}));
    EXPECT_EQ(dropped.value("x").toDouble(), 212.0);
    EXPECT_EQ(dropped.value("y").toDouble(), 101.0);
}

TEST_F(DropForwarderQtTest, DragsWithoutFilesAreRefusedSilently)
{
    QMimeData text;
    text.setText(QStringLiteral("selection"));
    text.setUrls({QUrl("https://example.org/")});
    EXPECT_FALSE(drag(QEvent::DragEnter, {1, 1}, &text));
    drag(QEvent::DragMove, {50, 50}, &text);
    EXPECT_FALSE(drag(QEvent::Drop, {50, 50}, &text));
    EXPECT_TRUE(eventTypes().isEmpty());
}

TEST_F(DropForwarderQtTest, InAndOutThenAFreshEnter)
{
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.txt")});
    drag(QEvent::DragEnter, {1, 1}, &files);
    drag(QEvent::DragLeave, {}, nullptr);
    drag(QEvent::DragEnter, {2, 2}, &files);
    QMimeData tooMany;
    QList<QUrl> urls;
    for (int i = 0; i < 257; ++i)
        urls.append(QUrl::fromLocalFile(QStringLiteral("/tmp/f%1").arg(i)));
    tooMany.setUrls(urls);
    EXPECT_FALSE(drag(QEvent::Drop, {2, 2}, &tooMany));
    EXPECT_EQ(eventTypes(), (QStringList{"enter", "leave", "enter", "leave"}));
}
