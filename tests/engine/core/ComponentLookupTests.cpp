// Finding a component by its class, a base of it or a role it takes on: the answers a
// registered type keeps must be the ones a dynamic_cast gives, for every object of the
// type, whatever order the questions come in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RegistryBuilder.h"
#include "engine/core/World.h"

namespace {

// A role some behaviours take on, as the player's car does.
class Steerable {
public:
    virtual ~Steerable() = default;
    virtual int wheels() const = 0;
};

// Fields in front of the role, so that the role's part does not start where the
// component does.
class Base : public engine::Behaviour {
public:
    double padding[3] = {};
};

class Plain : public Base {};

class Car : public Base, public Steerable {
public:
    int wheels() const override { return 4; }
};

class Trike : public engine::Behaviour, public Steerable {
public:
    int wheels() const override { return 3; }
};

// Never registered: its look-ups take the plain cast.
class Stray : public Base, public Steerable {
public:
    int wheels() const override { return 7; }
};

// The part each kind of look-up finds, by name, "-" for none.
template <class T>
std::vector<std::string> found(const std::vector<engine::SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const engine::SceneObject* object : objects) {
        T* part = object->component<T>();
        names.push_back(part != nullptr ? object->name() : "-");
        // The part found is the object's own, at the place a dynamic_cast gives.
        for (const auto& own : object->components()) {
            if (T* cast = dynamic_cast<T*>(own.get())) {
                EXPECT_EQ(part, cast) << object->name();
                break;
            }
        }
    }
    return names;
}

void registerTheTestTypes(engine::TypeRegistry& registry) {
    engine::registerType<Plain>(registry, "Plain");
    engine::registerType<Car>(registry, "Car");
    engine::registerType<Trike>(registry, "Trike");
}

TEST(ComponentLookup, FindsWhatACastFindsForEveryObjectAndEveryOrderOfQuestions) {
    engine::TypeRegistry registry;
    registerTheTestTypes(registry);
    engine::World world(registry);
    std::vector<engine::SceneObject*> objects;
    const auto add = [&](const std::string& name, auto* kind) {
        engine::SceneObject* object = world.createObject(name);
        object->addComponent<std::remove_pointer_t<decltype(kind)>>();
        objects.push_back(object);
    };
    add("plain", static_cast<Plain*>(nullptr));
    add("car", static_cast<Car*>(nullptr));
    add("trike", static_cast<Trike*>(nullptr));
    add("stray", static_cast<Stray*>(nullptr));
    add("car2", static_cast<Car*>(nullptr));
    add("trike2", static_cast<Trike*>(nullptr));

    // Twice over: the second round reads the answers the first one kept.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(found<Steerable>(objects),
                  (std::vector<std::string>{"-", "car", "trike", "stray", "car2", "trike2"}));
        EXPECT_EQ(found<Base>(objects),
                  (std::vector<std::string>{"plain", "car", "-", "stray", "car2", "-"}));
        EXPECT_EQ(found<const Car>(objects),
                  (std::vector<std::string>{"-", "car", "-", "-", "car2", "-"}));
        EXPECT_EQ(found<engine::Behaviour>(objects),
                  (std::vector<std::string>{"plain", "car", "trike", "stray", "car2", "trike2"}));
        EXPECT_EQ(found<Trike>(objects),
                  (std::vector<std::string>{"-", "-", "trike", "-", "-", "trike2"}));
    }
    EXPECT_EQ(objects[1]->component<Steerable>()->wheels(), 4);
    EXPECT_EQ(objects[5]->component<Steerable>()->wheels(), 3);
    EXPECT_EQ(objects[3]->component<Steerable>()->wheels(), 7);
}

TEST(ComponentLookup, AnObjectWithSeveralPartsListsEachOnceInItsOrder) {
    engine::TypeRegistry registry;
    registerTheTestTypes(registry);
    engine::World world(registry);
    engine::SceneObject* object = world.createObject("garage");
    Trike* trike = object->addComponent<Trike>();
    object->addComponent<Plain>();
    Car* car = object->addComponent<Car>();

    const std::vector<Steerable*> steerable = object->allComponents<Steerable>();
    EXPECT_EQ(steerable, (std::vector<Steerable*>{trike, car}));
    EXPECT_EQ(object->component<Car>(), car);
    const engine::Component& first = *object->components().front();
    EXPECT_EQ(first.as<Steerable>(), static_cast<const Steerable*>(trike));
    EXPECT_EQ(first.as<Base>(), nullptr);
}

}  // namespace
