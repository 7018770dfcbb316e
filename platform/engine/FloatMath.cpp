// The game's own sinf, cosf, sincosf, tanf, asinf, acosf, atanf, atan2f and hypotf, defined
// under the C library's names so that every caller in the program uses them: the game's code,
// and the physics and navigation libraries linked into it (on the desktop, Debian's shared
// Bullet and Recast find them in the program before the C library's; in the browser they are
// linked in place of the C library's). The desktop's and the browser's C libraries round these
// functions differently in the last bit for about one argument in a hundred, and a replay of
// a recording drifts apart from there. These work in double precision with nothing but the
// four operations and the square root, which every build rounds the same way, and round to
// float once at the end: the same bits everywhere, correctly rounded but for the rarest ties.
//
// The file stays out of batches and the shared header: no declaration of the C library's may
// meet these definitions (the desktop's say noexcept, the browser's do not).
//
// expf, exp2f, logf, log2f and powf stay the C library's: both libraries round them alike.

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kTwoOverPi = 0.6366197723675814;
// pi/2 in three parts, the first two of 33 bits, so n * part is exact for |n| < 2^20.
constexpr double kHalfPi1 = 1.5707963267341256;
constexpr double kHalfPi2 = 6.077100506303966e-11;
constexpr double kHalfPi3 = 2.0222662487959506e-21;

bool IsNan(double x) {
    return x != x;
}
bool IsInf(double x) {
    return x - x != x - x && !IsNan(x);
}

// Horner's rule on a table of coefficients, the highest power's first.
template <int N>
double Poly(const double (&c)[N], double z) {
    double p = 0.0;
    for (double k : c) p = p * z + k;
    return p;
}

// Taylor series on |r| <= pi/4: the first omitted term is below 1e-18 of the value.
constexpr double kSinTerms[] = {-1.0 / 121645100408832000.0,  // -1/19!
                                1.0 / 355687428096000.0,
                                -1.0 / 1307674368000.0,
                                1.0 / 6227020800.0,
                                -1.0 / 39916800.0,
                                1.0 / 362880.0,
                                -1.0 / 5040.0,
                                1.0 / 120.0,
                                -1.0 / 6.0};
constexpr double kCosTerms[] = {
    1.0 / 6402373705728000.0,  // 1/18!
    -1.0 / 20922789888000.0,  1.0 / 87178291200.0, -1.0 / 479001600.0, 1.0 / 3628800.0,
    -1.0 / 40320.0,           1.0 / 720.0,         -1.0 / 24.0,        0.5};

double SinKernel(double r) {
    const double z = r * r;
    return r + r * z * Poly(kSinTerms, z);
}

double CosKernel(double r) {
    const double z = r * r;
    return 1.0 - z * Poly(kCosTerms, z);
}

// x = n * pi/2 + r with |r| <= pi/4; returns n mod 4. Exact for |x| < 2^20 * pi/2 (1.6e6);
// past that x is first taken modulo a double's 2 pi (fmod is exact in every C library), which
// keeps the answer the same in every build but not the phase a float that large would have.
int Reduce(double x, double& r) {
    if (x > 1.6e6 || x < -1.6e6) x = __builtin_fmod(x, 2.0 * kPi);
    double n = x * kTwoOverPi;
    n = n < 0.0 ? -static_cast<double>(static_cast<long long>(0.5 - n))
                : static_cast<double>(static_cast<long long>(n + 0.5));
    r = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
    const long long q = static_cast<long long>(n < 0.0 ? -n : n) & 3;
    return static_cast<int>(n < 0.0 ? (4 - q) & 3 : q);
}

void SinCos(double x, double& s, double& c) {
    if (IsNan(x) || IsInf(x)) {
        s = c = x - x;  // NaN
        return;
    }
    double r = 0.0;
    const int q = Reduce(x, r);
    const double sr = SinKernel(r), cr = CosKernel(r);
    switch (q) {
        case 0:
            s = sr, c = cr;
            break;
        case 1:
            s = cr, c = -sr;
            break;
        case 2:
            s = -sr, c = -cr;
            break;
        default:
            s = -cr, c = sr;
            break;
    }
}

// atan(t) for |t| <= tan(pi/8): its series, the first omitted term below 1e-17.
double AtanKernel(double t) {
    const double z = t * t;
    double p = 0.0;
    for (int k = 43; k >= 3; k -= 2) p = p * z + ((k & 2) ? -1.0 : 1.0) / k;
    return t + t * z * p;
}

// atan(t) for t >= 0 (t may be infinite).
double AtanPositive(double t) {
    if (t > 1.0) return kHalfPi - AtanPositive(1.0 / t);
    if (t > 0.41421356237309503) return kQuarterPi + AtanKernel((t - 1.0) / (t + 1.0));
    return AtanKernel(t);
}

// The angle of (x, y) for y >= 0, x >= 0 not both zero, x and y finite, x negative when negX.
double AnglePositive(double y, double x, bool negX) {
    const double a = x == 0.0 ? kHalfPi : AtanPositive(y / x);
    return negX ? kPi - a : a;
}

}  // namespace

extern "C" {

float sinf(float x) {
    if (x == 0.f) return x;  // keeps the sign of zero
    double s = 0.0, c = 0.0;
    SinCos(x, s, c);
    return static_cast<float>(s);
}

float cosf(float x) {
    double s = 0.0, c = 0.0;
    SinCos(x, s, c);
    return static_cast<float>(c);
}

void sincosf(float x, float* s, float* c) {
    double sd = 0.0, cd = 0.0;
    SinCos(x, sd, cd);
    *s = x == 0.f ? x : static_cast<float>(sd);
    *c = static_cast<float>(cd);
}

float tanf(float x) {
    if (x == 0.f) return x;
    double s = 0.0, c = 0.0;
    SinCos(x, s, c);
    return static_cast<float>(s / c);
}

float atanf(float x) {
    if (IsNan(x)) return x;
    const double a = AtanPositive(x < 0.f ? -static_cast<double>(x) : x);
    return x < 0.f ? static_cast<float>(-a) : (x == 0.f ? x : static_cast<float>(a));
}

float atan2f(float y, float x) {
    if (IsNan(x) || IsNan(y)) return x + y;
    const bool negY = y < 0.f || (y == 0.f && 1.f / y < 0.f);
    const bool negX = x < 0.f || (x == 0.f && 1.f / x < 0.f);
    const double ay = negY ? -static_cast<double>(y) : y;
    const double ax = negX ? -static_cast<double>(x) : x;
    double a;
    if (ay == 0.0) {
        a = negX ? kPi : 0.0;
    } else if (IsInf(ax) && IsInf(ay)) {
        a = negX ? 3.0 * kQuarterPi : kQuarterPi;
    } else if (IsInf(ax)) {
        a = negX ? kPi : 0.0;
    } else if (IsInf(ay)) {
        a = kHalfPi;
    } else {
        a = AnglePositive(ay, ax, negX);
    }
    return static_cast<float>(negY ? -a : a);
}

float asinf(float x) {
    if (IsNan(x) || x > 1.f || x < -1.f) return (x - x) / (x - x);
    if (x == 0.f) return x;
    const double d = x < 0.f ? -static_cast<double>(x) : x;
    const double a = AnglePositive(d, __builtin_sqrt((1.0 - d) * (1.0 + d)), false);
    return static_cast<float>(x < 0.f ? -a : a);
}

float acosf(float x) {
    if (IsNan(x) || x > 1.f || x < -1.f) return (x - x) / (x - x);
    const double d = x < 0.f ? -static_cast<double>(x) : x;
    return static_cast<float>(AnglePositive(__builtin_sqrt((1.0 - d) * (1.0 + d)), d, x < 0.f));
}

float hypotf(float x, float y) {
    if (IsInf(x) || IsInf(y)) return __builtin_inff();
    if (IsNan(x) || IsNan(y)) return x + y;
    const double dx = x, dy = y;
    return static_cast<float>(__builtin_sqrt(dx * dx + dy * dy));
}

}  // extern "C"
