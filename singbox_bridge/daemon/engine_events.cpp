#include "singbox_bridge/daemon/engine_events.h"

#include <QMetaMethod>
#include <optional>

namespace {
using Stream = EngineEvents::Stream;

QMetaMethod signalOf(Stream stream) {
    switch (stream) {
        case Stream::serviceState:
            return QMetaMethod::fromSignal(&EngineEvents::serviceStateChanged);
        case Stream::outboundGroups:
            return QMetaMethod::fromSignal(&EngineEvents::outboundGroupsChanged);
        case Stream::fault:
            return QMetaMethod::fromSignal(&EngineEvents::faultOccurred);
        case Stream::coreLog:
            return QMetaMethod::fromSignal(&EngineEvents::coreLogReceived);
        case Stream::trafficStats:
            return QMetaMethod::fromSignal(&EngineEvents::trafficStatsChanged);
    }
    return {};
}

constexpr Stream kStreams[] = {Stream::serviceState, Stream::outboundGroups, Stream::fault, Stream::coreLog,
                               Stream::trafficStats};

// By index, not by QMetaMethod equality: a listener in another library than
// the platform (the application, with the platform in a library of its own)
// names the signal through that library's copy of this class's meta-object.
std::optional<Stream> streamOf(const QMetaMethod &signal) {
    for (const Stream stream : kStreams)
        if (signalOf(stream).methodIndex() == signal.methodIndex()) return stream;
    return std::nullopt;
}

// The form QObject::receivers() takes, as SIGNAL() writes it.
QByteArray signalSignature(const QMetaMethod &signal) { return QByteArray("2") + signal.methodSignature(); }
}  // namespace

EngineEvents::EngineEvents(QObject *parent) : QObject(parent) {}

void EngineEvents::setOnListen(std::function<void(Stream)> onListen) { m_onListen = std::move(onListen); }

void EngineEvents::start() {
    if (!m_onListen) return;
    for (const Stream stream : kStreams) m_onListen(stream);
}

bool EngineEvents::hasListener(Stream stream) const { return isSignalConnected(signalOf(stream)); }

void EngineEvents::connectNotify(const QMetaMethod &signal) {
    // Runs after the connection was made, so the first listener counts one.
    const std::optional<Stream> stream = streamOf(signal);
    if (!stream || !m_onListen) return;
    if (receivers(signalSignature(signal).constData()) == 1) m_onListen(*stream);
}
