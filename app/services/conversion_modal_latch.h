#pragma once

// The conversion's progress modal opens without being awaited, so the conversion may end before
// the modal is first built. The latch closes the modal exactly once, whichever comes first.
class ConversionModalLatch {
public:
    // The modal's content was built; true when the modal must close right after this frame.
    bool built()
    {
        m_built = true;
        return m_finished && tryClose();
    }
    // The conversion ended; true when the modal must close now.
    bool finish()
    {
        m_finished = true;
        return m_built && tryClose();
    }
    bool closed() const { return m_closed; }

private:
    bool tryClose()
    {
        if (m_closed)
            return false;
        m_closed = true;
        return true;
    }

    bool m_built = false;
    bool m_finished = false;
    bool m_closed = false;
};
