// The keys under which records live in the data store.
#pragma once

namespace purrlox::DataKey {

// The store looks records up by these strings, so each must differ from the others: a second
// registration under a key in use is refused. The string can differ from its constant's name, as
// X2DATA and "X2_DATA" do.
inline constexpr const char* PLAYER_DATA = "PLAYER_DATA";
inline constexpr const char* SLOT_DATA = "SLOT_DATA";
inline constexpr const char* MISSION_DATA = "MISSION_DATA";
inline constexpr const char* X2DATA = "X2_DATA";
inline constexpr const char* X5DATA = "X5_DATA";
inline constexpr const char* CAT_DATA_COLLECTION = "CAT_DATA_COLLECTION";
inline constexpr const char* CAT_PRICE = "CAT_PRICE";
inline constexpr const char* MERGE_EXP = "MERGE_EXP";
inline constexpr const char* LEVEL_ARCHIVERMENT = "LEVEL_ARCHIVERMENT";
inline constexpr const char* TEMPLATE = "TEMPLATE";
inline constexpr const char* MiSSION_COLLECTION = "MiSSION_COLLECTION";
inline constexpr const char* BOOSTER_COLLECTION = "BOOSTER_COLLECTION";

}  // namespace purrlox::DataKey
