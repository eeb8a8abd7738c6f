#include "engine/jobs/Jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/tasks/MainThread.h"
#include "engine/time/FrameLoop.h"

namespace engine {

namespace {

// The default pool: up to this many workers, never more than the cores this process may run on
// minus the main thread's own (one core: no workers at all).
constexpr int kMaxDefaultWorkers = 2;
// A job wakes the pool only when it has at least this many indices and more than one batch:
// below that, a worker's wake-up and the hand-back cost more than the job itself, so it runs on
// the main thread at Complete, as with no workers.
constexpr int kMinPooledLength = 512;

int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

int DefaultWorkers() { return std::clamp(UsableCores() - 1, 0, kMaxDefaultWorkers); }

struct Node {
    alignas(std::max_align_t) unsigned char storage[JobSystem::kMaxJobSize];
    JobSystem::MakeFn make = nullptr;
    JobSystem::RunFn run = nullptr;
    TransformAccessArray* transforms = nullptr;
    int length = 0;
    int batch = 1;
    int batchCount = 0;
    int batchesLeft = 0;
    bool done = false;
    bool live = false;
    bool inline_ = false;  // too small for the pool: runs on the main thread at Complete
    uint32_t gen = 1;
    uint32_t depIndex = 0;
    uint32_t depGen = 0;
    int firstDependent = -1;
    int nextSibling = -1;
};

struct Work {
    int node;
    int batch;
};

class System {
public:
    System() {
        workers_ = JobSystem::ConfiguredWorkerCount();
        Start();
        FrameLoop::AddResetCallback([] { JobSystem::CompleteAll(); });
    }
    ~System() { Stop(); }

    std::mutex m;
    std::condition_variable work;
    std::condition_variable finished;
    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<int> freeNodes;
    std::vector<Work> queue;  // a ring
    size_t head = 0, count = 0;
    int live = 0;
    int waitingFor = -1;     // the node Complete sleeps on, if any
    std::vector<int> chain;  // scratch for Complete

    int workers() const { return workers_; }
    void Restart(int n) {
        Stop();
        workers_ = n < 0 ? 0 : n;
        Start();
    }

    bool DoneLocked(uint32_t index, uint32_t gen) const {
        if (gen == 0 || index >= nodes.size()) return true;
        const Node& n = *nodes[index];
        return n.gen != gen || n.done;
    }
    bool LiveLocked(uint32_t index, uint32_t gen) const {
        return gen != 0 && index < nodes.size() && nodes[index]->gen == gen;
    }

    void Push(Work w) {
        if (count == queue.size()) {
            // Grow the ring, keeping its order.
            std::vector<Work> bigger(queue.empty() ? 64 : queue.size() * 2);
            for (size_t i = 0; i < count; ++i) bigger[i] = queue[(head + i) % queue.size()];
            queue.swap(bigger);
            head = 0;
        }
        queue[(head + count) % queue.size()] = w;
        ++count;
    }
    Work Pop() {
        Work w = queue[head];
        head = (head + 1) % queue.size();
        --count;
        return w;
    }

    void EnqueueLocked(int index) {
        Node& n = *nodes[index];
        if (n.inline_) return;  // Complete runs it
        if (n.batchCount == 0) {
            FinishLocked(index);
            return;
        }
        for (int b = 0; b < n.batchCount; ++b) Push({index, b});
        if (n.batchCount == 1) work.notify_one();
        else work.notify_all();
    }

    void FinishLocked(int index) {
        Node& n = *nodes[index];
        n.done = true;
        for (int d = n.firstDependent; d >= 0; d = nodes[d]->nextSibling)
            if (workers_ > 0) EnqueueLocked(d);
        n.firstDependent = -1;
        // Only the job the main thread waits for is worth waking it: every other finish would
        // cost it a switch to find the chain still running.
        if (waitingFor == index) finished.notify_all();
    }

    static void RunBatch(Node& n, int batch) {
        int begin = batch * n.batch;
        int end = std::min(n.length, begin + n.batch);
        try {
            n.run(n.storage, begin, end, n.transforms);
        } catch (...) {
            // A job has no one to report to; its results are whatever it wrote.
        }
    }

private:
    void Start() {
        stop_ = false;
        for (int i = 0; i < workers_; ++i) threads_.emplace_back([this] { Loop(); });
    }
    void Stop() {
        {
            std::lock_guard lock(m);
            stop_ = true;
        }
        work.notify_all();
        for (auto& t : threads_) t.join();
        threads_.clear();
    }
    void Loop() {
        std::unique_lock lock(m);
        for (;;) {
            work.wait(lock, [this] { return stop_ || count > 0; });
            if (stop_) return;
            Work w = Pop();
            Node& n = *nodes[w.node];
            lock.unlock();
            RunBatch(n, w.batch);
            lock.lock();
            if (--n.batchesLeft == 0) FinishLocked(w.node);
        }
    }

    int workers_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

System& Sys() {
    static System s;
    return s;
}

}  // namespace

int JobSystem::ConfiguredWorkerCount() {
    const char* v = std::getenv("TOLVERN_JOB_WORKERS");
    if (!v || !*v) return DefaultWorkers();
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    if (end == v || n < 0) return DefaultWorkers();
    return static_cast<int>(std::min(n, 64L));
}

int JobSystem::WorkerCount() { return Sys().workers(); }

void JobSystem::SetWorkerCount(int workers) {
    CompleteAll();
    Sys().Restart(workers);
}

JobHandle JobSystem::Add(MakeFn make, int length, int batch, TransformAccessArray* transforms, JobHandle dependsOn,
                         const void* job, RunFn run) {
    System& s = Sys();
    if (transforms) transforms->BeginJob();
    std::lock_guard lock(s.m);
    int index;
    if (!s.freeNodes.empty()) {
        index = s.freeNodes.back();
        s.freeNodes.pop_back();
    } else {
        index = static_cast<int>(s.nodes.size());
        s.nodes.push_back(std::make_unique<Node>());
    }
    Node& n = *s.nodes[index];
    make(n.storage, job, false);
    n.make = make;
    n.run = run;
    n.transforms = transforms;
    n.length = length > 0 ? length : 0;
    n.batch = batch > 0 ? batch : 1;
    n.batchCount = (n.length + n.batch - 1) / n.batch;
    n.batchesLeft = n.batchCount;
    n.done = false;
    n.live = true;
    n.inline_ = n.batchCount < 2 || n.length < kMinPooledLength;
    n.depIndex = dependsOn.index_;
    n.depGen = dependsOn.gen_;
    n.firstDependent = -1;
    n.nextSibling = -1;
    ++s.live;
    if (!s.DoneLocked(n.depIndex, n.depGen)) {
        Node& dep = *s.nodes[n.depIndex];
        n.nextSibling = dep.firstDependent;
        dep.firstDependent = index;
    } else if (s.workers() > 0) {
        s.EnqueueLocked(index);
    }
    return JobHandle(static_cast<uint32_t>(index), n.gen);
}

bool JobHandle::IsCompleted() const {
    System& s = Sys();
    std::lock_guard lock(s.m);
    return s.DoneLocked(index_, gen_);
}

void JobHandle::Complete() {
    if (!MainThread::IsMainThread()) throw InvalidOperationException("JobHandle.Complete is main-thread only.");
    System& s = Sys();
    std::unique_lock lock(s.m);
    if (!s.LiveLocked(index_, gen_)) return;

    // The chain behind this job that is still live, oldest first.
    s.chain.clear();
    for (uint32_t i = index_, g = gen_; s.LiveLocked(i, g);) {
        s.chain.push_back(static_cast<int>(i));
        Node& n = *s.nodes[i];
        i = n.depIndex;
        g = n.depGen;
    }
    std::reverse(s.chain.begin(), s.chain.end());

    if (s.workers() == 0) {
        for (int i : s.chain) {
            Node& n = *s.nodes[i];
            if (n.done) continue;
            lock.unlock();
            for (int b = 0; b < n.batchCount; ++b) System::RunBatch(n, b);
            lock.lock();
            n.done = true;
            n.firstDependent = -1;
        }
    } else {
        // Oldest first: a small job runs here once the one before it is done (its finish hands
        // its pooled dependents to the queue); a pooled one is helped with, or waited for.
        for (int i : s.chain) {
            Node& n = *s.nodes[i];
            if (n.done) continue;
            if (n.inline_) {
                lock.unlock();
                for (int b = 0; b < n.batchCount; ++b) System::RunBatch(n, b);
                lock.lock();
                n.batchesLeft = 0;
                s.FinishLocked(i);
                continue;
            }
            while (!n.done) {
                if (s.count > 0) {
                    // Help instead of idling: the main thread runs queued batches too.
                    Work w = s.Pop();
                    Node& q = *s.nodes[w.node];
                    lock.unlock();
                    System::RunBatch(q, w.batch);
                    lock.lock();
                    if (--q.batchesLeft == 0) s.FinishLocked(w.node);
                } else {
                    s.waitingFor = i;
                    s.finished.wait(lock);
                    s.waitingFor = -1;
                }
            }
        }
    }

    // Main-thread ends, oldest first, then the slots go back.
    std::vector<int> chain;
    chain.swap(s.chain);
    for (int i : chain) {
        Node& n = *s.nodes[i];
        TransformAccessArray* t = n.transforms;
        n.make(n.storage, nullptr, true);
        n.transforms = nullptr;
        n.live = false;
        ++n.gen;
        if (n.gen == 0) n.gen = 1;
        s.freeNodes.push_back(i);
        --s.live;
        if (t) {
            lock.unlock();
            t->EndJob();
            lock.lock();
        }
    }
    chain.clear();
    s.chain.swap(chain);
}

int JobSystem::PendingCount() {
    System& s = Sys();
    std::lock_guard lock(s.m);
    return s.live;
}

void JobSystem::CompleteAll() {
    System& s = Sys();
    for (;;) {
        JobHandle h;
        {
            std::lock_guard lock(s.m);
            for (size_t i = 0; i < s.nodes.size(); ++i)
                if (s.nodes[i]->live) {
                    h = JobHandle(static_cast<uint32_t>(i), s.nodes[i]->gen);
                    break;
                }
        }
        if (!h.IsValid()) return;
        h.Complete();
    }
}

}  // namespace engine
