#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// Permission tests need a user the file modes apply to. Root passes every mode check, so
// while an object lives a root test process acts as "nobody" for file access.
class EffectiveUser
{
public:
    static constexpr unsigned kNobody = 65534;

    EffectiveUser()
    {
#ifdef Q_OS_UNIX
        if (geteuid() == 0)
            m_switched = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
#endif
    }
    ~EffectiveUser()
    {
#ifdef Q_OS_UNIX
        if (m_switched) {
            [[maybe_unused]] const int u = seteuid(0);
            [[maybe_unused]] const int g = setegid(0);
        }
#endif
    }
    EffectiveUser(const EffectiveUser &) = delete;
    EffectiveUser &operator=(const EffectiveUser &) = delete;

private:
    bool m_switched = false;
};
