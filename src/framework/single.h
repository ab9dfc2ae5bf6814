// Single-instance windows and objects: created on first use through
// X::instance(), asked for with X::exists(), and all destroyable at once so
// that every test starts with no window left from an earlier one.
#pragma once
#include <functional>

namespace fw {

class InstanceRegistry {
public:
    static void add(void* key, std::function<void()> destroy);
    static void remove(void* key);
    // Destroys every live single instance (newest first).
    static void destroyAll();
};

template <class T>
class Single {
public:
    static T& instance()
    {
        if (!s_) {
            T* t = new T();
            s_ = t;
            InstanceRegistry::add(&s_, [] { delete static_cast<T*>(s_); });
        }
        return *static_cast<T*>(s_);
    }
    static bool exists() { return s_ != nullptr; }
    // Forgets the instance without destroying it, so the next instance() makes
    // a new one; the caller owns the old one (a window closing itself).
    static void release()
    {
        if (s_) {
            s_ = nullptr;
            InstanceRegistry::remove(&s_);
        }
    }
    static void destroyInstance()
    {
        if (s_)
            delete static_cast<T*>(s_);
    }

protected:
    // A window closing itself ends once: hidden, forgotten (the next
    // instance() makes a new one) and deleted when its events are done.
    // False when it was ending already.
    bool endOnce()
    {
        if (ending_)
            return false;
        ending_ = true;
        T* self = static_cast<T*>(this);
        self->hide();
        if (s_ == this)
            release();
        self->deleteLater();
        return true;
    }
    bool ending() const { return ending_; }

    Single() = default;
    ~Single()
    {
        if (s_ == this) {
            s_ = nullptr;
            InstanceRegistry::remove(&s_);
        }
    }
    Single(const Single&) = delete;
    Single& operator=(const Single&) = delete;

private:
    inline static Single* s_ = nullptr;
    bool ending_ = false;
};

} // namespace fw
