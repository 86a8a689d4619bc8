// Mission progress (file "MissionData"): one entry per mission of the mission table.
#pragma once
#include <string>
#include <vector>

namespace purrlox {

class MissionData {
 public:
  MissionData(int missionType_, std::string missionID_, int process_)
      : missionType(missionType_), missionID(std::move(missionID_)), process(process_) {}
  int missionType;  // a MissionType value
  std::string missionID;
  int process;
  bool isClaimed = false;
  bool operator==(const MissionData&) const = default;
};

class MissionDataList {
 public:
  std::vector<MissionData> list;
  bool operator==(const MissionDataList&) const = default;
};

std::string ToJsonText(const MissionDataList& record);
bool FromJsonText(const std::string& text, MissionDataList& record, std::string& error);

}  // namespace purrlox
