#pragma once
#include "runtime/Database.h"
#include "shell/Module1.h"

namespace exam {

// The writes of one save reach the disk together or not at all: a program killed halfway
// through keeps the answer stored before, never half of the new one. A batch inside another
// one, or inside a caller's own transaction, simply joins it.
class SaveBatch {
public:
    SaveBatch()
    {
        if (s_depth++ > 0)
            return;
        try {
            gconODBC->beginTransaction();
            m_own = true;
        } catch (const rt::RtError&) {
            m_own = false;
        }
    }
    ~SaveBatch()
    {
        --s_depth;
        if (!m_own)
            return;
        try {
            gconODBC->rollback();
        } catch (const rt::RtError&) {
            // The error that ended the save is the one to report.
        }
    }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
    void commit()
    {
        if (m_own) {
            gconODBC->commit();
            m_own = false;
        }
    }

private:
    static inline int s_depth = 0;
    bool m_own = false;
};

}  // namespace exam

using exam::SaveBatch;
