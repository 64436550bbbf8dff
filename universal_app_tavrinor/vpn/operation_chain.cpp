#include "universal_app_tavrinor/vpn/operation_chain.h"

#include <algorithm>

OperationChain::Turn::Turn(std::shared_ptr<OperationChain> chain) : m_chain(std::move(chain)) {
    m_chain->enqueue(this);
}

OperationChain::Turn::~Turn() { m_chain->release(this); }

void OperationChain::enqueue(Turn *turn) {
    if (m_busy) {
        m_waiting.push_back(turn);
        return;
    }
    m_busy = true;
    turn->m_granted = true;
}

void OperationChain::release(Turn *turn) {
    if (!turn->m_granted) {
        // Its coroutine was destroyed while it waited.
        m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), turn), m_waiting.end());
        return;
    }
    if (m_waiting.empty()) {
        m_busy = false;
        return;
    }
    Turn *next = m_waiting.front();
    m_waiting.pop_front();
    next->m_granted = true;
    // The next coroutine runs now, up to its first suspension; a waiting
    // turn is always suspended in wait() (nothing else can run in between).
    if (next->m_handle) next->m_handle.resume();
}
