#pragma once
// Root of the view chain's computation layers.
class Position3D
{
  public:
    virtual ~Position3D() = default;
};
