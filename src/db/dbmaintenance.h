#pragma once

namespace Kx::Qiv3::Dal_QxORM {

// Gives back the calling thread's connection of the race database pool; every
// worker thread calls it as its worker ends, so that no connection outlives
// the thread that opened it. An SQL failure is thrown as KxException.
void removeDatabaseByThread();

} // namespace Kx::Qiv3::Dal_QxORM
