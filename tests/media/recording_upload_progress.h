#pragma once

#include "services/upload_progress_presenter.h"

#include <QList>

// Records what uploads show and hands the cancel action to whoever plays the user. `reset`
// installs it in place of the progress modal.
class RecordingUploadProgress : public UploadProgressPresenter {
public:
    struct Record {
        int shown = 0;
        int closed = 0;
        QString fileName;
        qint64 fileSize = 0;
        QList<UploadProgressState> states;
        std::function<void()> cancel;
    };

    void show(const QString &fileName, qint64 fileSize, std::function<void()> cancel) override
    {
        ++m_record.shown;
        m_record.fileName = fileName;
        m_record.fileSize = fileSize;
        m_record.cancel = std::move(cancel);
    }
    void publish(const UploadProgressState &state) override { m_record.states.append(state); }
    void close() override { ++m_record.closed; }

    static Record &record() { return instance().m_record; }
    static void reset()
    {
        instance().m_record = Record();
        UploadProgressPresenter::setCurrent(&instance());
    }

private:
    static RecordingUploadProgress &instance()
    {
        static RecordingUploadProgress recorder;
        return recorder;
    }
    Record m_record;
};
