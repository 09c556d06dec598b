"""The mall's products and the ten days' shopping lists."""

# Day 1's shopping list costs 300 in all.
PRODUCTS = [("Milk", 40), ("Bread", 30), ("Eggs", 50), ("Apples", 60), ("Cheese", 120), ("Rice", 70),
            ("Coffee", 150), ("Tea", 90), ("Juice", 80), ("Butter", 110), ("Pasta", 45), ("Honey", 130),
            ("Yogurt", 35), ("Flour", 55), ("Sugar", 65)]



def item_lists():
    lists = []
    for d in range(10):
        picks = [(d * 3 + k * 2) % len(PRODUCTS) for k in range(5)] if d else [0, 1, 2, 3, 4]
        lists.append({
            "itemObjects": ["/City/Mall/Shelves/Shelf%d/%s" % (p // 5 + 1, PRODUCTS[p][0]) for p in picks],
            "itemPrice": [PRODUCTS[p][1] for p in picks],
            "itemName": [PRODUCTS[p][0] for p in picks],
        })
    return lists
