#pragma once
// Worker jobs: plain job values copied at Schedule, run over index ranges on a fixed pool of
// worker threads, chained by handles, and completed on the main thread.
//
//   IJob                      Execute() once
//   IJobParallelFor           Execute(i) for i in [0, length), in batches of `batch` indices
//   IJobParallelForTransform  Execute(i, TransformAccess) over a TransformAccessArray
//
// Schedule(job, ..., dependsOn) starts the job once the job behind `dependsOn` has finished.
// JobHandle::Complete (main thread only) waits for the job and everything before it in its
// chain, then runs their main-thread ends: a transform job's staged writes reach the
// transforms here, in index order. A handle whose job has been completed stays completed.
//
// Workers: TOLVERN_JOB_WORKERS threads (default: the cores this process may use minus one, at
// most 2; read when the engine starts). With 0, nothing runs until Complete, which then runs the
// chain on the main thread. A job of fewer than 512 indices or a single batch never wakes the
// pool: it runs on the main thread at Complete too. Each index writes only its own results, so
// every way gives identical results.
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/jobs/TransformAccessArray.h"

namespace engine {

class JobHandle {
public:
    JobHandle() = default;
    // Waits for this job and everything it depends on; main thread only.
    void Complete();
    bool IsCompleted() const;
    bool IsValid() const { return gen_ != 0; }

private:
    friend class JobSystem;
    JobHandle(uint32_t index, uint32_t gen) : index_(index), gen_(gen) {}
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

// Kinds of job: a job value derives one of them and has the matching Execute, called without
// virtual dispatch (job values stay plain aggregates).
struct IJob {};                      // void Execute()
struct IJobParallelFor {};           // void Execute(int index)
struct IJobParallelForTransform {};  // void Execute(int index, TransformAccess transform)

class JobSystem {
public:
    static constexpr int kDefaultBatch = 64;
    static constexpr std::size_t kMaxJobSize = 256;

    template <class J>
    static JobHandle Schedule(const J& job, JobHandle dependsOn = {}) {
        static_assert(std::is_base_of_v<IJob, J>);
        return Add(&Make<J>, 1, 1, nullptr, dependsOn, &job, [](void* p, int, int, TransformAccessArray*) {
            static_cast<J*>(p)->Execute();
        });
    }
    template <class J>
    static JobHandle Schedule(const J& job, int length, int batch, JobHandle dependsOn = {}) {
        static_assert(std::is_base_of_v<IJobParallelFor, J>);
        return Add(&Make<J>, length, batch, nullptr, dependsOn, &job, [](void* p, int begin, int end, TransformAccessArray*) {
            J* j = static_cast<J*>(p);
            for (int i = begin; i < end; ++i) j->Execute(i);
        });
    }
    template <class J>
    static JobHandle Schedule(const J& job, TransformAccessArray& transforms, JobHandle dependsOn = {}) {
        static_assert(std::is_base_of_v<IJobParallelForTransform, J>);
        return Add(&Make<J>, transforms.length(), kDefaultBatch, &transforms, dependsOn, &job,
                   [](void* p, int begin, int end, TransformAccessArray* t) {
                       J* j = static_cast<J*>(p);
                       for (int i = begin; i < end; ++i) j->Execute(i, TransformAccess(t->slot(i)));
                   });
    }

    // Completes every pending job (shutdown, reset, a container freed under a pending job).
    static void CompleteAll();
    static int PendingCount();
    // The size of the pool; 0 runs jobs at Complete. Completes everything first.
    static void SetWorkerCount(int workers);
    static int WorkerCount();
    // TOLVERN_JOB_WORKERS, or the default.
    static int ConfiguredWorkerCount();

    using RunFn = void (*)(void* job, int begin, int end, TransformAccessArray* transforms);
    using MakeFn = void (*)(void* storage, const void* job, bool destroy);

private:
    friend class JobHandle;
    template <class J>
    static void Make(void* storage, const void* job, bool destroy) {
        static_assert(sizeof(J) <= kMaxJobSize && alignof(J) <= alignof(std::max_align_t),
                      "job values must fit the job slot");
        if (destroy) static_cast<J*>(storage)->~J();
        else new (storage) J(*static_cast<const J*>(job));
    }
    static JobHandle Add(MakeFn make, int length, int batch, TransformAccessArray* transforms, JobHandle dependsOn,
                         const void* job, RunFn run);
};

}  // namespace engine
