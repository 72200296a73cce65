#pragma once
// What the components of one registered type are when looked up as another type
// (component<T>(), allComponents<T>(), Component::as<T>()). The frame asks the same
// few questions of the same types all the time, and a dynamic_cast answers each by
// walking the class tree and comparing type names; the answer for a pair of types
// never changes, so it is worked out once and kept as the distance from the
// component to its T part.

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;

class TypeCasts {
public:
    // `part` (whose type is the one these casts belong to) as a T, or null.
    template <class T>
    T* cast(Component* part) const {
        const std::type_info* target = &typeid(T);
        for (size_t i = 0; i < answers.size(); ++i) {
            if (answers[i].target != target) continue;
            const Answer answer = answers[i];
            // Each answer found moves one place forward, so that the questions asked
            // most come first.
            if (i > 0) std::swap(answers[i], answers[i - 1]);
            return answer.matches ? at<T>(part, answer.offset) : nullptr;
        }
        return remember<T>(part, target);
    }

private:
    struct Answer {
        const std::type_info* target;
        std::ptrdiff_t offset;  // bytes from the component to its T part
        bool matches;
    };

    template <class T>
    static T* at(Component* part, std::ptrdiff_t offset) {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(part) + offset);
    }

    template <class T>
    T* remember(Component* part, const std::type_info* target) const {
        T* found = dynamic_cast<T*>(part);
        const std::ptrdiff_t offset =
            found == nullptr ? 0
                             : reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(found)) -
                                   reinterpret_cast<char*>(part);
        answers.push_back({target, offset, found != nullptr});
        return found;
    }

    // A handful per type: the types the game looks its objects up by.
    mutable std::vector<Answer> answers;
};

}  // namespace engine
