// A pool that hands out objects and takes them back.
#pragma once

class Poolable;

class IPool {
public:
    virtual ~IPool() = default;
    // An inactive object for the caller to place and switch on; null when the pool cannot give
    // one.
    virtual Poolable* Dequeue() = 0;
    virtual void Enqueue(Poolable* target) = 0;
};
