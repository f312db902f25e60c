#pragma once

#include "models/TutorialArrow.h"
#include "records/FieldTableRecord.h"

// Two points of a highlighted path. Nothing creates one; paths exist only as a stored collection.
class TutorialPath : public FieldTableRecord<TutorialPath> {
public:
    static constexpr int RecordBytes = 2 * TutorialArrow::RecordBytes;

    // Not stored.
    int Id = 0;
    TutorialArrow FromPoint;
    TutorialArrow ToPoint;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("FromPoint", self.FromPoint);
        io.Field("ToPoint", self.ToPoint);
    }
};
