#pragma once

#include <functional>
#include <memory>

namespace halvane {

// The most worker threads a run takes: four per hardware thread (at least one
// hardware thread is counted). More gain nothing, and the pool cannot even
// be made for a count in the millions.
int maxWorkerThreads();

// The thread-count setting of the evolution and the pool of threads it runs
// the independent work of a generation on: evaluations, route improvements and
// heuristic packings, each task touching one individual or one tour only.
// Random draws and everything else stay on the calling thread, so a run gives
// the same results for every count.
class Workers {
public:
    // 0 is one thread per core; 1 runs everything on the calling thread; a
    // count above maxWorkerThreads() is taken as that.
    explicit Workers(int threads = 1);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    int threads() const { return threads_; }
    void setThreads(int threads);

    // Calls work(i) once for every i in 0 .. n-1, spread over the threads,
    // starting them in index order (put the longest first); returns when all
    // calls have returned.
    template <typename Work> void forEach(int n, const Work& work) const {
        run(
            n, [](const void* w, int i) { (*static_cast<const Work*>(w))(i); }, &work);
    }

    // Tasks started while the calling thread goes on with its own work:
    // produce(hand) runs on the calling thread, and each hand(i) it makes
    // starts work(i) on a free thread, oldest first; returns when produce and
    // every work(i) have returned. On one thread work(i) runs within hand(i).
    using Hand = std::function<void(int)>;
    void alongside(const std::function<void(const Hand&)>& produce, const Hand& work) const;

private:
    using Call = void (*)(const void* work, int i);
    void run(int n, Call call, const void* work) const;

    struct Pool;
    int threads_ = 1;
    std::unique_ptr<Pool> pool_;
};

} // namespace halvane
