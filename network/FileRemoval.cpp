#include "network/FileRemoval.h"

#include <QFile>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace internet
{
namespace
{
class Remover
{
  public:
    Remover() : worker([this] { run(); }) {}

    // Carries out what is still queued, so that a transfer cut off at the end leaves nothing.
    ~Remover()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        worker.join();
    }

    void queue(const QString &path)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            queued.push_back(path);
        }
        changed.notify_all();
    }

    void claim(const QString &path)
    {
        std::unique_lock<std::mutex> lock(mutex);
        std::erase(queued, path);
        changed.wait(lock, [&] { return inProgress != path; });
    }

  private:
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopping || !queued.empty(); });
            if (queued.empty())
                return; // stopping, nothing left
            inProgress = queued.front();
            queued.pop_front();
            lock.unlock();
            QFile::remove(inProgress);
            lock.lock();
            inProgress = QString();
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QString> queued;
    QString inProgress; // the path being removed now, null when none
    bool stopping = false;
    std::thread worker; // last: started once the members above exist
};

Remover &remover()
{
    static Remover instance;
    return instance;
}
} // namespace

void RemoveLater(const QString &path)
{
    if (!path.isEmpty())
        remover().queue(path);
}

void ClaimPath(const QString &path)
{
    if (!path.isEmpty())
        remover().claim(path);
}
} // namespace internet
