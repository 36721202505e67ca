#include "services/upload_progress_presenter.h"

#include "views/common/upload_progress_modal.h"

namespace {

UploadProgressPresenter *&installedUploadPresenter()
{
    static UploadProgressPresenter *presenter = nullptr;
    return presenter;
}

} // namespace

UploadProgressPresenter &UploadProgressPresenter::current()
{
    if (UploadProgressPresenter *presenter = installedUploadPresenter())
        return *presenter;
    static UploadProgressModal modal;
    return modal;
}

void UploadProgressPresenter::setCurrent(UploadProgressPresenter *presenter)
{
    installedUploadPresenter() = presenter;
}
