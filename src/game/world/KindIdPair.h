#pragma once

#include "records/FieldTableRecord.h"

// A reference to a world object by its key (kind, id), stored as two I32BE.
template <typename TKind> class KindIdPair : public FieldTableRecord<KindIdPair<TKind>> {
public:
    static constexpr int RecordBytes = 8;

    KindIdPair() = default;
    KindIdPair(TKind kind, int id) : Kind(kind), Id(id) {}

    TKind Kind{};
    int Id = 0;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Kind", self.Kind);
        io.Field("Id", self.Id);
    }
};
