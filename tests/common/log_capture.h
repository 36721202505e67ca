#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

// Keeps every log line written while it lives instead of printing it. With `allCategories`
// every debug category is switched on too, Qt's own included, so a test of what reaches the
// logs also covers a user who turned debug output on. One capture at a time.
class LogCapture {
public:
    explicit LogCapture(bool allCategories = true) : m_allCategories(allCategories)
    {
        QMutexLocker lock(&mutex());
        active() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handler);
        if (m_allCategories)
            QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    }

    ~LogCapture()
    {
        if (m_allCategories)
            QLoggingCategory::setFilterRules(QString());
        QMutexLocker lock(&mutex());
        qInstallMessageHandler(m_previous);
        active() = nullptr;
    }

    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // Every line, from any category.
    QStringList lines() const
    {
        QMutexLocker lock(&mutex());
        return m_lines;
    }

    // The lines of our own code (the default category), which begin with "[ClassName]".
    QStringList ownLines() const
    {
        QMutexLocker lock(&mutex());
        return m_ownLines;
    }

    // Every line that holds one of the texts, with its category in front.
    QStringList linesContaining(const QStringList &secrets) const
    {
        QMutexLocker lock(&mutex());
        QStringList hits;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            for (const QString &secret : secrets) {
                if (!secret.isEmpty() && m_lines[i].contains(secret)) {
                    hits.append(m_categories[i] + QStringLiteral(": ") + m_lines[i]);
                    break;
                }
            }
        }
        return hits;
    }

private:
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static LogCapture *&active()
    {
        static LogCapture *capture = nullptr;
        return capture;
    }
    // Lines may come from worker threads of the network and cache layers.
    static void handler(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        QMutexLocker lock(&mutex());
        LogCapture *capture = active();
        if (!capture)
            return;
        const QString category = QString::fromLatin1(context.category ? context.category : "default");
        capture->m_lines.append(message);
        capture->m_categories.append(category);
        if (category == QLatin1String("default"))
            capture->m_ownLines.append(message);
    }

    bool m_allCategories;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
    QStringList m_categories;
    QStringList m_ownLines;
};
