#pragma once

// The models the progress file keeps, in the order it keeps them, one line each. The container
// (its fields and its records), the spare set of models, the save made from a game and the check
// that a game has everything to save all read this list, so a model joins the save by a line here.
//
// Each line: the model's type; its field in the container; its field in the game's context; its
// field in the spare set, which is also the name the save inspector shows it under; and the name
// an error gives its record.
#define TIMBER_STORED_MODELS(X)                                                                              \
    X(GameBuildingsModel, BuildingsModel, BuildingsModel, Buildings, "buildings")                            \
    /* The world resources. */                                                                               \
    X(GameResourcesModel, DigModel, ResourcesModel, Resources, "world resources")                            \
    X(GameDropModel, DropModel, DropModel, Drop, "drop")                                                     \
    X(GamePlayerModel, ProgressModel, PlayerModel, Player, "player")                                         \
    X(GameOffersModel, OffersModel, OffersModel, Offers, "offers")                                           \
    X(GameSawmillsModel, SawmillsModel, SawmillsModel, Sawmills, "sawmills")                                 \
    X(GameUpgradesModel, UpgradesModel, UpgradesModel, Upgrades, "upgrades")                                 \
    X(GameTutorialModel, TutorialModel, TutorialModel, Tutorial, "tutorial")
