"""The game's 13 rides in their five kinds, with the data sheets the garage shows. Ride n is RIDES[n - 1];
the garage's kind tabs, its models and the day's vehicles all read this table. A ride's key is its
model (assets/models/<key>.glb, built by tools/modelgen/rides.py; the car is modelgen/vehicles.py's)."""

from collections import namedtuple

BICYCLES, MOTORBIKES, CARS, VANS, VOLOCOPTERS = 1, 2, 3, 4, 5
KIND_NAMES = {BICYCLES: "Bicycles", MOTORBIKES: "Motorbikes", CARS: "Cars", VANS: "Vans",
              VOLOCOPTERS: "Volocopters"}

Ride = namedtuple("Ride", "number kind key name power speed weight")

RIDES = [
    Ride(1, BICYCLES, "city_bike", "City Cruiser", "Pedal power", "25 km/h", "16 kg"),
    Ride(2, BICYCLES, "trail_bike", "Trail Racer", "Pedal power", "35 km/h", "11 kg"),
    Ride(3, MOTORBIKES, "scooter", "Buzz Scooter", "8 kW", "85 km/h", "105 kg"),
    Ride(4, MOTORBIKES, "delivery_bike", "Pizza Dash", "18 kW", "125 km/h", "160 kg"),
    Ride(5, MOTORBIKES, "sport_bike", "Road Thunder", "95 kW", "240 km/h", "200 kg"),
    Ride(6, CARS, "car", "Errand Hatch", "75 kW", "175 km/h", "1150 kg"),
    Ride(7, CARS, "sedan", "Metro Sedan", "120 kW", "210 km/h", "1450 kg"),
    Ride(8, CARS, "pickup", "Ridge Pickup", "160 kW", "185 km/h", "1950 kg"),
    Ride(9, CARS, "coupe", "Comet GT", "290 kW", "280 km/h", "1350 kg"),
    Ride(10, VANS, "panel_van", "Parcel Van", "100 kW", "160 km/h", "2300 kg"),
    Ride(11, VANS, "box_van", "Big Box Van", "130 kW", "140 km/h", "3400 kg"),
    Ride(12, VOLOCOPTERS, "sky_taxi", "Sky Taxi", "9 x 8 kW", "110 km/h", "900 kg"),
    Ride(13, VOLOCOPTERS, "sky_hopper", "Sky Hopper", "4 x 22 kW", "90 km/h", "650 kg"),
]


def of_kind(kind):
    return [r for r in RIDES if r.kind == kind]


def ride(number):
    return RIDES[number - 1]


def sheet(r):
    """The ride's CarSpecification as the scene holds it."""
    return {"name": r.name, "power": r.power, "speed": r.speed, "weight": r.weight}
