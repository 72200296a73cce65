#pragma once
// Registers the shop's types: the purse's developer companion, the showroom and its
// cars, the store's upgrade items and the in-level nitrous offer.

namespace engine {
class TypeRegistry;
}

void registerShopTypes(engine::TypeRegistry& registry);
