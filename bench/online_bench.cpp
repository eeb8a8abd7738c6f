// The online wire's hot paths: the client's position into its envelope, a match snapshot
// parsed, one container through the hub, TCP frames flushed and read on loopback, and a UDP
// datagram from the socket to its main-thread dispatch. Each beside a reference of the same run.
// Heap allocations per iteration are reported as "allocs".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include "AllocCounter.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Engine.h"
#include "loopback/LoopbackPeer.h"
#include "online/messages/ClientMessages.h"
#include "online/transport/EventHub.h"
#include "online/transport/PeerMsgTCPClient.h"
#include "online/transport/ProtoEventHub.h"
#include "online/transport/SnapshotDispatch.h"
#include "online/transport/UDPClientCon.h"

namespace Tolvern::Online {
namespace {

// Turns console logging off, so printing stays out of the timings, and initialises the engine. The
// hub, TCP and UDP link benchmarks call it first. Those that create GameObjects also end with
// Engine::Reset.
void Quiet() {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine::Initialize();
}

// Reads the allocation counter when constructed and reports the difference when destroyed;
// kAvgIterations divides it by the iteration count, so 10 allocations over 1000 iterations read
// 0.01. Declare it after the warm-up and right before the loop: everything allocated from there to
// the end of the enclosing scope is counted.
struct AllocScope {
    benchmark::State& state;
    long long start = bench::allocations.load();
    explicit AllocScope(benchmark::State& s) : state(s) {}
    ~AllocScope() {
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocations.load() - start),
                                                     benchmark::Counter::kAvgIterations);
    }
};

// --- the client's position: reused messages (Clear keeps storage), so nothing allocates warm.
void PositionIntoEnvelope(benchmark::State& state) {
    ClientMessages::ClientMessageContainer container;
    PeerMessages::PeerMessageContainer envelope;
    std::string datagram;
    std::uint32_t sequence = 0;
    float x = 0;
    // Two untimed rounds run through the same container, envelope and string as the loop, so their
    // storage has grown before AllocScope starts counting.
    for (int warm = 0; warm < 2; ++warm) {
        auto p = container.MutablePlayerPosition();
        p.SetPos({x, 1, 2});
        ClientMessages::IMessageExtension::AsPayload(container, sequence++, 0, envelope);
        datagram.clear();
        envelope.WriteTo(datagram);
    }
    AllocScope allocs(state);
    for (auto _ : state) {
        auto p = container.MutablePlayerPosition();
        // x moves on each time, so every iteration serialises a changed position under a new
        // sequence number.
        p.SetPos({x += 0.01f, 1, 2});
        p.SetAngle(90);
        ClientMessages::IMessageExtension::AsPayload(container, sequence++, 0, envelope);
        datagram.clear();
        envelope.WriteTo(datagram);
        benchmark::DoNotOptimize(datagram.data());
    }
}
BENCHMARK(PositionIntoEnvelope);

// Reference: the bare position message serialised, no container, no envelope.
void BarePositionWrite(benchmark::State& state) {
    ::ClientMessages::PlayerPosition p;
    // The raw write below has no bounds check, so the serialised message must fit in these 64
    // bytes.
    std::string out(64, '\0');
    float x = 0;
    for (auto _ : state) {
        p.set_x(x += 0.01f);
        p.set_y(1);
        p.set_z(2);
        p.set_angle(90);
        // Protobuf requires this call before SerializeWithCachedSizesToArray, which relies on the
        // sizes computed here. Passing the result to DoNotOptimize keeps the call in the timing.
        benchmark::DoNotOptimize(p.ByteSizeLong());
        p.SerializeWithCachedSizesToArray(reinterpret_cast<std::uint8_t*>(out.data()));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BarePositionWrite);

// --- a match snapshot of 40 containers: positions, state words, paint circles and lines.
std::string MatchSnapshot() {
    ServerMessages::Snapshot s;
    for (std::uint32_t i = 0; i < 40; ++i) {
        auto c = s.Messages().Add();
        // Deals the 40 containers out as ten of each kind, interleaved: positions at 0, 4 ... 36,
        // states at 1, 5 ... 37, circles at 2, 6 ... 38 and lines at 3, 7 ... 39. Neighbours in
        // the payload therefore always differ in kind.
        switch (i % 4) {
            case 0: {
                auto p = c.MutablePlayerPosition();
                p.SetPlayerId(i);
                p.SetPosition({1.5f * i, 0.5f, -2.0f * i});
                p.SetAngle(3.0f * i);
                break;
            }
            case 1: {
                auto p = c.MutablePlayerStateChanged();
                p.SetPlayerId(i);
                p.SetState(0xFF000005u);
                break;
            }
            case 2: {
                auto p = c.MutablePaintCircle();
                p.SetTeamId(1);
                p.SetPosition({1.0f * i, 0, 2});
                p.SetRadius(1.5f);
                p.SetPaintSeq(i);
                break;
            }
            default: {
                auto p = c.MutablePaintLine();
                p.SetTeamId(2);
                p.SetStartPos({1, 0, 1.0f * i});
                p.SetEndPos({2, 0, 1.0f * i});
                p.SetRadius(0.5f);
                p.SetPaintSeq(i);
                break;
            }
        }
    }
    return s.ToByteArray();
}

// Parsed on the transports' arena: one block kept between payloads.
void Snapshot40Parse(benchmark::State& state) {
    std::string bytes = MatchSnapshot();
    SnapshotBuffer buffer;
    // A view, not a copy: bytes must stay alive and unchanged while the loop parses it.
    std::span<const std::uint8_t> payload(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // The untimed first parse lets the buffer get its block, so the loop measures parsing into
    // storage that is already there.
    buffer.Parse(payload);
    AllocScope allocs(state);
    for (auto _ : state) {
        auto snapshot = buffer.Parse(payload);
        benchmark::DoNotOptimize(snapshot.Proto().messages_size());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(Snapshot40Parse);

// Reference: copying the snapshot's bytes.
void Snapshot40Copy(benchmark::State& state) {
    std::string bytes = MatchSnapshot();
    // Sized up front so that only the memcpy is timed, not an allocation.
    std::string copy(bytes.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        // Together with DoNotOptimize on the pointer, this makes the compiler treat the copied
        // bytes as read, so it can't drop the memcpy.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Snapshot40Copy);

// --- one container through the hub to one listener.
void HubOneContainer(benchmark::State& state) {
    Quiet();
    auto* go = engine::GameObject::Create("hubs");
    auto* events = go->AddComponent<EventHub>();
    auto* hub = go->AddComponent<ProtoEventHub>();
    // The hub forwards to this EventHub, so the field is set before the first HandleMessage.
    hub->_eventHub = events;
    float sum = 0;
    // The lambda holds sum by reference, so sum must outlive the last HandleMessage. Its body
    // matches the one in ListenerCallAlone, which leaves the hub's routing as the difference
    // between the two.
    events->OnPlayerPosition.AddListener([&](const Interfaces::IPlayerPosition& p) { sum += p.Position().x; });
    ServerMessages::ServerMessageContainer c;
    auto p = c.MutablePlayerPosition();
    p.SetPlayerId(3);
    p.SetPosition({1, 2, 3});
    // One untimed dispatch keeps first-call costs out of both the time and the allocation count.
    hub->HandleMessage(c);
    AllocScope allocs(state);
    for (auto _ : state) hub->HandleMessage(c);
    benchmark::DoNotOptimize(sum);
    engine::Engine::Reset();
}
BENCHMARK(HubOneContainer);

// Reference: the listener called straight through a std::function.
void ListenerCallAlone(benchmark::State& state) {
    float sum = 0;
    std::function<void(const Interfaces::IPlayerPosition&)> listener = [&](const Interfaces::IPlayerPosition& p) {
        sum += p.Position().x;
    };
    ServerMessages::PlayerPosition p;
    p.SetPosition({1, 2, 3});
    for (auto _ : state) listener(p);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(ListenerCallAlone);

// --- TCP on loopback: a drained server socket and a connected link.
struct TcpPair {
    // Member order matters: both sockets are built on io, and link needs the port the acceptor is
    // bound to. Destruction runs in reverse, so io goes last.
    asio::io_context io;
    // Port 0 lets the system pick a free port, which link reads back through local_endpoint().
    // This constructor also binds and listens, so connections are possible from here on.
    asio::ip::tcp::acceptor acceptor{io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    asio::ip::tcp::socket server{io};
    PeerMsgTCPClient link{"127.0.0.1", acceptor.local_endpoint().port()};
    TcpPair() {
        // Connecting before accepting works on one thread because the acceptor is already
        // listening: the kernel queues the connection and accept then picks it up.
        link.Connect();
        acceptor.accept(server);
        // Turns off Nagle's delay on the server side, so a small write isn't held back waiting for
        // an acknowledgement.
        server.set_option(asio::ip::tcp::no_delay(true));
    }
};

// Returns a fresh envelope, unlike the position benchmark, which refills one. The TCP benchmarks
// build it once before their loops, so making the message isn't timed.
PeerMessages::PeerMessageContainer StateEnvelope(std::uint32_t seq) {
    ClientMessages::ClientMessageContainer c;
    c.MutablePlayerStateChanged().SetState(21);
    return ClientMessages::IMessageExtension::AsPayload(c, seq, 0);
}

void Tcp100FramesFlushed(benchmark::State& state) {
    Quiet();
    TcpPair pair;
    // Keeps emptying the server's socket; otherwise the socket buffers would fill and the timed
    // writes would stall. The thread ends when a read reports an error, which closing the link
    // brings about.
    std::thread drain([&] {
        std::array<char, 65536> buf;
        std::error_code ec;
        while (!ec) pair.server.read_some(asio::buffer(buf), ec);
    });
    auto envelope = StateEnvelope(1);
    for (auto _ : state) {
        // One iteration is 100 SendMsg calls and one SendMessages, so divide the time by 100 for
        // the cost of a frame.
        for (int i = 0; i < 100; ++i) pair.link.SendMsg(envelope, true);
        pair.link.Writer()->SendMessages();
    }
    // Close must come before join: the drain thread leaves its loop only when its read fails, so
    // joining first would wait forever.
    pair.link.Client()->Close();
    drain.join();
}
BENCHMARK(Tcp100FramesFlushed)->UseRealTime();

// Reference: one write of the same number of bytes.
void Tcp100FramesBareWrite(benchmark::State& state) {
    Quiet();
    TcpPair pair;
    std::thread drain([&] {
        std::array<char, 65536> buf;
        std::error_code ec;
        while (!ec) pair.server.read_some(asio::buffer(buf), ec);
    });
    std::string bytes;
    auto envelope = StateEnvelope(1);
    // The frames are joined before the loop, so each iteration is a single Write of the whole
    // batch with no framing work in it.
    for (int i = 0; i < 100; ++i) bytes += loopback::LoopbackPeer::Frame(envelope.Proto());
    for (auto _ : state)
        pair.link.Client()->Write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    pair.link.Client()->Close();
    drain.join();
}
BENCHMARK(Tcp100FramesBareWrite)->UseRealTime();

// One iteration: the server writes 100 frames at once, the link reads them all. The reference
// below does the same write and one exact read of the bytes: the difference is the frames' cost.
void Tcp100FramesRead(benchmark::State& state) {
    Quiet();
    TcpPair pair;
    std::string bytes;
    auto envelope = StateEnvelope(1);
    for (int i = 0; i < 100; ++i) bytes += loopback::LoopbackPeer::Frame(envelope.Proto());
    long long got = 0;
    for (auto _ : state) {
        // The write finishes before anything is read, on the same thread, so the batch has to fit
        // in the socket buffers. A much larger one would block here.
        asio::write(pair.server, asio::buffer(bytes));
        // A call may deliver only part of the batch, so the loop runs until this iteration's 100
        // frames are in. If the first call gives 60, got is 60 and reading goes on to 100; the
        // next iteration aims for 200.
        long long until = got + 100;
        while (got < until) pair.link.ReceiveMessages([&](PeerMessages::PeerMessageContainer&) { ++got; });
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(got), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Tcp100FramesRead)->UseRealTime();

void Tcp100FramesBareRead(benchmark::State& state) {
    Quiet();
    TcpPair pair;
    std::string bytes;
    auto envelope = StateEnvelope(1);
    for (int i = 0; i < 100; ++i) bytes += loopback::LoopbackPeer::Frame(envelope.Proto());
    // Exactly the size of one batch, so ReadExact consumes all of it and leaves nothing over for
    // the next iteration.
    std::vector<std::uint8_t> in(bytes.size());
    for (auto _ : state) {
        asio::write(pair.server, asio::buffer(bytes));
        pair.link.Client()->ReadExact(in.data(), in.size());
    }
}
BENCHMARK(Tcp100FramesBareRead)->UseRealTime();

// --- UDP: a datagram from the server's socket to its dispatch on the main thread.
void UdpDatagramToDispatch(benchmark::State& state) {
    Quiet();
    // A static flag that outlives this function, so it is set back to true at the end for the
    // benchmarks that follow.
    engine::Debug::logEnabled = false;
    asio::io_context io;
    asio::ip::udp::socket server(io, asio::ip::udp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    auto* go = engine::GameObject::Create("udp");
    auto* events = go->AddComponent<EventHub>();
    auto* hub = go->AddComponent<ProtoEventHub>();
    hub->_eventHub = events;
    long long dispatched = 0;
    events->OnPlayerPosition.AddListener([&](const Interfaces::IPlayerPosition&) { ++dispatched; });
    // The link is added while its object is inactive and gets its port and hub before
    // reactivation, so nothing that activation starts sees them unset.
    go->SetActive(false);
    auto* link = go->AddComponent<UDPClientCon>();
    link->_port = server.local_endpoint().port();
    link->_eventHub = hub;
    link->StopSendWhoAmI();
    go->SetActive(true);
    ServerMessages::Snapshot s;
    auto c = s.Messages().Add();
    auto p = c.MutablePlayerPosition();
    p.SetPlayerId(2);
    p.SetPosition({1, 2, 3});
    // Serialised once and sent unchanged, so every datagram carries sequence 0. The wait below
    // relies on a repeated number still being dispatched.
    auto datagram = ClientMessages::IMessageExtension::AsPayload(s, 0, 0).ToByteArray();
    // The link's port is read only after its object is active again; this is the address the
    // server sends to.
    asio::ip::udp::endpoint to(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(link->LocalPort()));
    link->Update();  // the first receive is in flight
    for (auto _ : state) {
        // The count is taken before sending, and the next datagram goes out only after this one is
        // dispatched. With one in flight at a time, the result is latency rather than throughput.
        long long before = dispatched;
        server.send_to(asio::buffer(datagram), to);
        while (dispatched == before) {
            link->Update();
            if (dispatched == before) std::this_thread::yield();  // the worker may share this core
        }
    }
    state.SetItemsProcessed(state.iterations());
    engine::Engine::Reset();
    engine::Debug::logEnabled = true;
}
BENCHMARK(UdpDatagramToDispatch)->UseRealTime();

// The main thread's part for one datagram once the worker stored it: the envelope parsed and
// checked against its length, its snapshot parsed and dispatched (no log lines).
void UdpDatagramCheckAndDispatch(benchmark::State& state) {
    Quiet();
    engine::Debug::logEnabled = false;
    auto* go = engine::GameObject::Create("udp");
    auto* events = go->AddComponent<EventHub>();
    auto* hub = go->AddComponent<ProtoEventHub>();
    hub->_eventHub = events;
    long long dispatched = 0;
    events->OnPlayerPosition.AddListener([&](const Interfaces::IPlayerPosition&) { ++dispatched; });
    ServerMessages::Snapshot s;
    auto c = s.Messages().Add();
    auto p = c.MutablePlayerPosition();
    p.SetPlayerId(2);
    p.SetPosition({1, 2, 3});
    auto datagram = ClientMessages::IMessageExtension::AsPayload(s, 0, 0).ToByteArray();
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(datagram.data()), datagram.size());
    // Lives outside the loop so its storage is reused from one datagram to the next.
    SnapshotBuffer buffer;
    auto parse = [](std::span<const std::uint8_t> b) { return PeerMessages::PeerMessageContainer::Parser(b); };
    for (auto _ : state) {
        auto msg = UDPClientCon::TakeDatagram(parse, bytes);
        // The payload is taken from msg, which stays alive until the dispatch has returned.
        SnapshotDispatch::Dispatch(hub, buffer, msg.PeerMessage()->PayloadBytes(), "");
    }
    state.SetItemsProcessed(state.iterations());
    benchmark::DoNotOptimize(dispatched);
    engine::Engine::Reset();
    engine::Debug::logEnabled = true;
}
BENCHMARK(UdpDatagramCheckAndDispatch);

// Reference: the kernel's part alone, a datagram sent and received on one thread.
void UdpBareRoundOnOneThread(benchmark::State& state) {
    asio::io_context io;
    asio::ip::udp::socket a(io, asio::ip::udp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    asio::ip::udp::socket b(io, asio::ip::udp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    std::string datagram(40, 'x');
    std::array<char, 2048> buf;
    for (auto _ : state) {
        a.send_to(asio::buffer(datagram), b.local_endpoint());
        // A blocking receive on the same thread works because the datagram was sent to b just
        // before. The 2048-byte buffer takes all 40 bytes in one call.
        benchmark::DoNotOptimize(b.receive(asio::buffer(buf)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(UdpBareRoundOnOneThread)->UseRealTime();

}  // namespace
}  // namespace Tolvern::Online

BENCHMARK_MAIN();
