#include "services/secure_store_keychain.h"

#include <QCoroSignal>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {

struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

template<typename JobType>
std::unique_ptr<JobType, DeleteLater> makeJob(const QString &service, const QString &key)
{
    std::unique_ptr<JobType, DeleteLater> job(new JobType(service));
    // The job object outlives the finished signal; it is released after the coroutine is done with it.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QCoro::Task<> run(QKeychain::Job *job)
{
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

QString describe(const QKeychain::Job &job)
{
    return QStringLiteral("keychain error %1: %2").arg(int(job.error())).arg(job.errorString());
}

} // namespace

SecureStoreKeychain::SecureStoreKeychain(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<SecureStoreResult> SecureStoreKeychain::read(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    co_await run(job.get());
    if (job->error() == QKeychain::NoError)
        co_return SecureStoreResult::success(job->textData());
    if (job->error() == QKeychain::EntryNotFound)
        co_return SecureStoreResult::success();
    co_return SecureStoreResult::failure(describe(*job));
}

QCoro::Task<SecureStoreResult> SecureStoreKeychain::write(QString key, QString value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() == QKeychain::NoError)
        co_return SecureStoreResult::success();
    co_return SecureStoreResult::failure(describe(*job));
}

QCoro::Task<SecureStoreResult> SecureStoreKeychain::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    co_await run(job.get());
    if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
        co_return SecureStoreResult::success();
    co_return SecureStoreResult::failure(describe(*job));
}
