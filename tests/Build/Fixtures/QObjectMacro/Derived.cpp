#include "Widgets.h"

#include <memory>

namespace {

// Through one of ours, the bases on lines of their own, after one that is no QObject.
class IndirectlyDerivedThroughOurBase final
    : public std::enable_shared_from_this<IndirectlyDerivedThroughOurBase>,
      public Base {
    int count_ = 0;
};

// A struct, its base named from the global namespace.
struct GloballyNamedBase final : ::Base {
    Q_OBJECT

public:
    int count = 0;
};

} // namespace

// Defined out of its outer class, from a class that lacks the macro itself.
class Outer {
    class Inner;
};

class Outer::Inner final : public Bare {
public:
    void refresh();
};
