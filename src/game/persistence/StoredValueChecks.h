#pragma once

class GameBuildingsModel;
class GameResourcesModel;
class GameDropModel;
class GamePlayerModel;
class GameOffersModel;
class GameSawmillsModel;
class GameUpgradesModel;
class GameTutorialModel;

// A progress file that reads whole can still hold values the game never writes: a zeroed or
// damaged file reads as level 0, an axe of no force, a negative stock. Such a record is as
// unreadable as a cut one, so each check throws GameError naming the first value the game could not
// have written. Only what the game itself guarantees is checked; everything else the design reads
// as it stands (a boolean byte other than 1 is false, offer states combine their flags, the
// version is ignored, a negative price is paid, a tree or chest of a negative amount stands empty, a
// tutorial action of an unknown kind is completed without effect and a condition of one is never
// satisfied).
void CheckStoredValues(const GameBuildingsModel& buildings);
void CheckStoredValues(const GameResourcesModel& resources);
void CheckStoredValues(const GameDropModel& drop);
void CheckStoredValues(const GamePlayerModel& player);
void CheckStoredValues(const GameOffersModel& offers);
void CheckStoredValues(const GameSawmillsModel& sawmills);
void CheckStoredValues(const GameUpgradesModel& upgrades);
void CheckStoredValues(const GameTutorialModel& tutorial);
