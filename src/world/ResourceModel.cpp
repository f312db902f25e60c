/*
 * Stores and restores a resource as a flat record. Serialize and Deserialize must list the same
 * fields in the same order; the 41 bytes are 4 + 4 + 12 + 12 + 4 + 4 + 1.
 */
#include "world/ResourceModel.h"

#include "persistence/RecordIO.h"

ResourceModel::ResourceModel(ResourceKind kind, int id, Vec3 position, Vec3 forward, int amount,
                             int totalAmount)
    : Kind(kind), Id(id), Position(position), Forward(forward) {
    Amount = amount;
    TotalAmount = totalAmount;
}

int ResourceModel::Serialize(ByteSpan buffer, int offset) const {
    RecordWriter writer(buffer, offset);
    writer.Enum(Kind);
    writer.Field(Id);
    writer.Field(Position);
    writer.Field(Forward);
    writer.Field(Amount.Value());
    writer.Field(TotalAmount.Value());
    writer.Field(IsVisible);
    return writer.Count();
}

int ResourceModel::Deserialize(ConstByteSpan buffer, int offset) {
    RecordReader reader(buffer, offset);
    reader.Enum(Kind);
    reader.Field(Id);
    reader.Field(Position);
    reader.Field(Forward);
    // The amounts are properties, not plain ints, so they are read into locals; both are read
    // before either property changes.
    int amount = 0;
    int totalAmount = 0;
    reader.Field(amount);
    reader.Field(totalAmount);
    Amount = amount;
    TotalAmount = totalAmount;
    reader.Field(IsVisible);
    return reader.Count();
}
