#pragma once

// The board reads of both stores, in SQL that SQLite and PostgreSQL both take; the values are
// bound as $1, $2... in that order.
//
// A player's rank comes from counts of the bests by score, kept in four levels of buckets
// (level L: score >> 6L, so each bucket holds 64 of the level below): the scores above a
// player's are the buckets above its own among their siblings at each level, and the scores
// above its own within its 64.
namespace board_queries {

// The counts of the bests, kept by triggers on the bests (each store writes its own trigger
// around these): a new best counted.
inline constexpr const char* kCountNewBest =
    "INSERT INTO best_counts (leaderboard, span, start, country, level, bucket, n) VALUES"
    " (new.leaderboard, new.span, new.start, new.country, 1, new.score >> 6, 1),"
    " (new.leaderboard, new.span, new.start, new.country, 2, new.score >> 12, 1),"
    " (new.leaderboard, new.span, new.start, new.country, 3, new.score >> 18, 1),"
    " (new.leaderboard, new.span, new.start, new.country, 4, new.score >> 24, 1)"
    " ON CONFLICT (leaderboard, span, start, country, level, bucket) DO UPDATE SET n = best_counts.n + excluded.n;";
// A best raised: each level whose bucket it left counts it in its new one.
inline constexpr const char* kRecountRaisedBest =
    "INSERT INTO best_counts (leaderboard, span, start, country, level, bucket, n)"
    " SELECT new.leaderboard, new.span, new.start, new.country, l.level,"
    " CASE WHEN d.n < 0 THEN old.score >> (6 * l.level) ELSE new.score >> (6 * l.level) END, d.n"
    " FROM (SELECT 1 AS level UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) l"
    " CROSS JOIN (SELECT -1 AS n UNION ALL SELECT 1) d WHERE (old.score >> (6 * l.level)) <> (new.score >> (6 * l.level))"
    " ON CONFLICT (leaderboard, span, start, country, level, bucket) DO UPDATE SET n = best_counts.n + excluded.n;";
// The counts of bests kept before the counts were (into an empty table).
inline constexpr const char* kCountAllBests =
    "INSERT INTO best_counts (leaderboard, span, start, country, level, bucket, n)"
    " SELECT leaderboard, span, start, country, l.level, score >> (6 * l.level), COUNT(*) FROM bests"
    " CROSS JOIN (SELECT 1 AS level UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) l"
    " GROUP BY leaderboard, span, start, country, l.level, score >> (6 * l.level)";

// The rows of one range of ranks: the rows skipped are stepped over in the rank index alone,
// and only those read join the names. $1 board, $2 span, $3 start, $4 country, $5 how many,
// $6 how many skipped. For the top of a board.
inline constexpr const char* kRows =
    "SELECT b.user_id, u.name, b.score FROM (SELECT user_id, score, reached FROM bests"
    " WHERE leaderboard = $1 AND span = $2 AND start = $3 AND country = $4"
    " ORDER BY score DESC, reached, user_id LIMIT $5 OFFSET $6) b"
    " JOIN users u ON u.id = b.user_id ORDER BY b.score DESC, b.reached, b.user_id";

#define DURVANT_BOARD "c.leaderboard = b.leaderboard AND c.span = b.span AND c.start = b.start AND c.country = b.country"
#define DURVANT_SIBLINGS_ABOVE(level, shift, parentShift)                                                          \
    " + (SELECT COALESCE(SUM(c.n), 0) FROM best_counts c WHERE " DURVANT_BOARD " AND c.level = " level             \
    " AND c.bucket > (b.score >> " shift ") AND c.bucket < (((b.score >> " parentShift ") + 1) << 6))"

// A player's rank, score, time reached and name. $1 board, $2 span, $3 start, $4 country, $5 user.
inline constexpr const char* kOwnRow =
    "SELECT CAST(1" DURVANT_SIBLINGS_ABOVE("1", "6", "12") DURVANT_SIBLINGS_ABOVE("2", "12", "18")
        DURVANT_SIBLINGS_ABOVE("3", "18", "24")
    " + (SELECT COALESCE(SUM(c.n), 0) FROM best_counts c WHERE " DURVANT_BOARD " AND c.level = 4"
    " AND c.bucket > (b.score >> 24))"
    " + (SELECT COUNT(*) FROM bests c WHERE " DURVANT_BOARD " AND c.score > b.score"
    " AND c.score < (((b.score >> 6) + 1) << 6))"
    " + (SELECT COUNT(*) FROM bests c WHERE " DURVANT_BOARD " AND c.score = b.score"
    " AND (c.reached, c.user_id) < (b.reached, b.user_id)) AS BIGINT), b.score, b.reached, u.name"
    " FROM bests b JOIN users u ON u.id = b.user_id"
    " WHERE b.leaderboard = $1 AND b.span = $2 AND b.start = $3 AND b.country = $4 AND b.user_id = $5";

#undef DURVANT_SIBLINGS_ABOVE
#undef DURVANT_BOARD

// The rows ranked just above a player's, nearest first: its equals reached before it, then the
// higher scores from the lowest. $1 board, $2 span, $3 start, $4 country, $5 its score, $6 its
// time reached, $7 its user, $8 how many.
inline constexpr const char* kRowsAbove =
    "SELECT a.user_id, u.name, a.score FROM (SELECT * FROM (SELECT user_id, score, reached FROM bests"
    " WHERE leaderboard = $1 AND span = $2 AND start = $3 AND country = $4 AND score = $5"
    " AND (reached, user_id) < ($6, $7) ORDER BY reached DESC, user_id DESC LIMIT $8) t"
    " UNION ALL SELECT * FROM (SELECT user_id, score, reached FROM bests"
    " WHERE leaderboard = $1 AND span = $2 AND start = $3 AND country = $4 AND score > $5"
    " ORDER BY score, reached DESC, user_id DESC LIMIT $8) h) a"
    " JOIN users u ON u.id = a.user_id ORDER BY a.score, a.reached DESC, a.user_id DESC LIMIT $8";

// The rows ranked just below, nearest first; the same values.
inline constexpr const char* kRowsBelow =
    "SELECT a.user_id, u.name, a.score FROM (SELECT * FROM (SELECT user_id, score, reached FROM bests"
    " WHERE leaderboard = $1 AND span = $2 AND start = $3 AND country = $4 AND score = $5"
    " AND (reached, user_id) > ($6, $7) ORDER BY reached, user_id LIMIT $8) t"
    " UNION ALL SELECT * FROM (SELECT user_id, score, reached FROM bests"
    " WHERE leaderboard = $1 AND span = $2 AND start = $3 AND country = $4 AND score < $5"
    " ORDER BY score DESC, reached, user_id LIMIT $8) l) a"
    " JOIN users u ON u.id = a.user_id ORDER BY a.score DESC, a.reached, a.user_id LIMIT $8";

}  // namespace board_queries
