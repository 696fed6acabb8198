#include "KeptWrites.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace tembrel {

namespace {

bool isBusy(const std::exception &e)
{
    const auto *sqlite = dynamic_cast<const SQLite::Exception *>(&e);
    return sqlite && ((sqlite->getErrorCode() & 0xff) == SQLITE_BUSY ||
                      (sqlite->getErrorCode() & 0xff) == SQLITE_LOCKED);
}

} // namespace

KeptWrites::KeptWrites(SQLite::Database &db, Handlers handlers)
    : m_db(db), m_handlers(std::move(handlers))
{
}

void KeptWrites::add(Effect effect, int turns, std::function<void()> write, int waitMs)
{
    if (m_stopped)
        return;
    m_waiting.push_back({std::move(write), effect, turns});
    flush(m_waiting.size() > 1 ? 0 : waitMs);
}

bool KeptWrites::flush(int waitMs)
{
    if (m_waiting.empty() || m_stopped)
        return m_waiting.empty();
    m_db.setBusyTimeout(waitMs);
    while (!m_waiting.empty()) {
        try {
            SQLite::Transaction transaction(m_db, SQLite::TransactionBehavior::IMMEDIATE);
            const Write &next = m_waiting.front();
            next.write();
            transaction.commit();
            switch (next.effect) {
            case Effect::None: break;
            case Effect::Begun: m_turnsOnDisk = 0; break;
            case Effect::TakenUp:
            case Effect::Turns: m_turnsOnDisk = next.turns; break;
            }
            m_waiting.pop_front();
        } catch (const std::exception &e) {
            // The transaction is rolled back: the file holds the writes before.
            if (isBusy(e)) {
                if (m_handlers.locked)
                    m_handlers.locked(e);
                return false;
            }
            m_stopped = true;
            m_waiting.clear();
            if (m_handlers.failed)
                m_handlers.failed(e);
            return false;
        }
    }
    return true;
}

int KeptWrites::waitingTurns() const
{
    // Walks the waiting writes from what is on the disk: the turns standing
    // after them, and how many of those the disk already holds (a turn
    // taken back and played again is not the one on the disk).
    int standing = m_turnsOnDisk;
    int onDisk = m_turnsOnDisk;
    int waiting = 0;
    for (const Write &write : m_waiting) {
        switch (write.effect) {
        case Effect::None: break;
        case Effect::Begun:
            waiting += standing - onDisk;
            standing = onDisk = 0;
            break;
        case Effect::TakenUp:
            waiting += standing - onDisk;
            standing = onDisk = write.turns;
            break;
        case Effect::Turns:
            standing = write.turns;
            onDisk = std::min(onDisk, write.turns);
            break;
        }
    }
    return waiting + standing - onDisk;
}

} // namespace tembrel
