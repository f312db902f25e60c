/*
 * Builds a resource from its key, placement and amounts; the other fields keep their defaults.
 */
#include "world/ResourceModel.h"

ResourceModel::ResourceModel(ResourceKind kind, int id, Vec3 position, Vec3 forward, int amount,
                             int totalAmount)
    : Kind(kind), Id(id), Position(position), Forward(forward) {
    Amount = amount;
    TotalAmount = totalAmount;
}
