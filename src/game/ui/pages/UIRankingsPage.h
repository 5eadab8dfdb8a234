#pragma once

// The rankings page. So far only the location it shows, which the garage's choice sets.
class UIRankingsPage {
public:
    static inline int RankingsPageWorldId = 0;  // location index: 0 Europe, 1 Asia, 2 NY, 3 USA
};
