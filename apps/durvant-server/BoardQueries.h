#pragma once

// The board reads of both stores, in SQL that SQLite and PostgreSQL both take; the values are
// bound as $1, $2... in that order.
namespace board_queries {

// The rows of one range of ranks: the rows skipped are stepped over in the rank index alone,
// and only those read join the names. $1 board, $2 span, $3 start, $4 country, $5 how many,
// $6 how many skipped.
inline constexpr const char* kRows =
    "SELECT b.user_id, u.name, b.score FROM (SELECT user_id, score, reached FROM bests"
    " WHERE leaderboard = $1 AND span = $2 AND start = $3 AND country = $4"
    " ORDER BY score DESC, reached, user_id LIMIT $5 OFFSET $6) b"
    " JOIN users u ON u.id = b.user_id ORDER BY b.score DESC, b.reached, b.user_id";

// A player's rank, from two ranges of the rank index: the higher scores, and the equal ones
// reached first. $1 board, $2 span, $3 start, $4 country, $5 user.
inline constexpr const char* kRankOf =
    "SELECT 1 + (SELECT COUNT(*) FROM bests o WHERE o.leaderboard = b.leaderboard AND o.span = b.span"
    " AND o.start = b.start AND o.country = b.country AND o.score > b.score)"
    " + (SELECT COUNT(*) FROM bests o WHERE o.leaderboard = b.leaderboard AND o.span = b.span"
    " AND o.start = b.start AND o.country = b.country AND o.score = b.score AND"
    " (o.reached < b.reached OR (o.reached = b.reached AND o.user_id < b.user_id))) FROM bests b"
    " WHERE b.leaderboard = $1 AND b.span = $2 AND b.start = $3 AND b.country = $4 AND b.user_id = $5";

}  // namespace board_queries
