#pragma once
// Counts the framebuffer objects of an OpenGL share group, as Mesa's contexts share them, from a
// context of the group that is current on a thread of its own from before the first count. Qt lets
// an object of the group that goes while no context of the window's thread is current wait for the
// next context of the group made current there, and deletes it on that context: a context already
// current on another thread deletes nothing of it, so the count shows what outlives its scope.

#include <condition_variable>
#include <memory>
#include <mutex>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QThread>

namespace qor::gltest {

class GroupFramebuffers {
public:
    explicit GroupFramebuffers(QOpenGLContext* share)
    {
        surface_.setFormat(share->format());
        surface_.create();
        context_.setFormat(share->format());
        context_.setShareContext(share);
        context_.create();
        QThread* gui = QThread::currentThread();
        thread_.reset(QThread::create([this, gui] { run(gui); }));
        context_.moveToThread(thread_.get());
        thread_->start();
    }
    ~GroupFramebuffers()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_->wait();
    }
    GroupFramebuffers(const GroupFramebuffers&) = delete;
    GroupFramebuffers& operator=(const GroupFramebuffers&) = delete;

    /// The names of the group that are framebuffers now; -1 where the context could not be made current.
    int count()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        ++asked_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return answered_ == asked_; });
        return count_;
    }

private:
    void run(QThread* gui)
    {
        const bool current = context_.makeCurrent(&surface_);
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            changed_.wait(lock, [&] { return stop_ || answered_ < asked_; });
            if (stop_) break;
            count_ = current ? 0 : -1;
            // The names the group's contexts have given so far lie well below this.
            constexpr GLuint kNames = 1U << 16;
            for (GLuint name = 1; current && name < kNames; ++name)
                if (context_.functions()->glIsFramebuffer(name) == GL_TRUE) ++count_;
            answered_ = asked_;
            changed_.notify_all();
        }
        if (current) context_.doneCurrent();
        context_.moveToThread(gui);
    }

    QOffscreenSurface surface_;
    QOpenGLContext context_;
    std::unique_ptr<QThread> thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    int asked_ = 0;
    int answered_ = 0;
    int count_ = 0;
};

}  // namespace qor::gltest
